#pragma once

#include "SimRandom.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <deque>
#include <utility>

class SqlCipherEngine;

// Keeps a served database alive: readings drift and cross their limits, doors open and close,
// networks fail and return, clocks advance, and records, events and messages follow, the way
// the Server writes what it learns from the units. Each tick is one short write transaction.
class Motion
{
public:
    Motion(SqlCipherEngine &engine, std::uint64_t seed);

    void tick(std::int64_t nowSeconds);

private:
    struct PointState {
        QString serial;
        int number = 0;
        int type = 0;
        double minLimit = 0, maxLimit = 0;
        bool minUsed = false, maxUsed = false;
        double value = 0;
        bool outOfBounds = false;
        bool hasHistory = false;
        std::int64_t pageBytes = 0, lastPage = 0;
    };

    void advanceClocks(std::int64_t now);
    void movePoints(std::int64_t now, bool recordNow);
    double drift(const PointState &p);
    void addRecord(const PointState &p, std::int64_t now);
    void movePower(std::int64_t now);
    void addPointEvent(const PointState &p, int condition, std::int64_t now);
    void addEvent(const QString &serial, int source, int condition, int sensorType, double value, std::int64_t now);
    void archiveDelivered();

    SqlCipherEngine &m_engine;
    SimRandom m_random;
    std::int64_t m_ticks = 0;
    QHash<QString, double> m_centres;   // where each reading drifts back to
    QHash<QString, bool> m_pinned;      // readings resting on a limit stay there for all to see
    std::deque<std::pair<bool, std::int64_t>> m_newMessages; // (power message, key), oldest first
};
