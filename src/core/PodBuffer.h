/*
 * Keeps a contiguous array of trivially copyable values in a block owned through malloc, realloc
 * and free, so growth can move the block in place instead of constructing and copying elements.
 * push_back doubles the capacity when the block is full, starting at 16. shrink_to_fit trims the
 * capacity to the size once filling is done. Both go through resizeCapacity, which frees the block
 * at zero and throws std::bad_alloc when realloc fails. A copy takes exactly the source's size as
 * its capacity; a move hands the block over.
 */
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

// A growable array of plain values kept with malloc/realloc: large blocks grow by remapping pages
// instead of copying them, which a fetch of a million rows otherwise spends much of its time on.
template <typename T>
class PodBuffer
{
    // realloc moves raw bytes without running constructors, so only trivially copyable types are
    // accepted.
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PodBuffer() = default;
    ~PodBuffer() { std::free(m_data); }
    PodBuffer(const PodBuffer &other) { *this = other; }
    PodBuffer &operator=(const PodBuffer &other)
    {
        if (this != &other) {
            resizeCapacity(other.m_size);
            m_size = other.m_size;
            for (std::size_t i = 0; i < m_size; ++i)
                m_data[i] = other.m_data[i];
        }
        return *this;
    }
    PodBuffer(PodBuffer &&other) noexcept : m_data(other.m_data), m_size(other.m_size), m_capacity(other.m_capacity)
    {
        other.m_data = nullptr;
        other.m_size = other.m_capacity = 0;
    }
    PodBuffer &operator=(PodBuffer &&other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        return *this;
    }

    void push_back(T v)
    {
        if (m_size == m_capacity)
            resizeCapacity(m_capacity ? m_capacity * 2 : 16);
        m_data[m_size++] = v;
    }
    void shrink_to_fit()
    {
        if (m_size < m_capacity)
            resizeCapacity(m_size);
    }
    const T &operator[](std::size_t i) const { return m_data[i]; }
    T &operator[](std::size_t i) { return m_data[i]; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    const T *data() const { return m_data; }

private:
    void resizeCapacity(std::size_t n)
    {
        // A zero capacity frees the block and leaves a null pointer, the same state a
        // default-constructed buffer has.
        if (n == 0) {
            std::free(m_data);
            m_data = nullptr;
            m_capacity = 0;
            return;
        }
        void *p = std::realloc(m_data, n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        m_data = static_cast<T *>(p);
        m_capacity = n;
    }

    T *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
