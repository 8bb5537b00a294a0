#pragma once

#include "RecordsWorkbook.h"

#include <pugixml.hpp>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The first worksheet of the export: the template's sheet with the information cells and the
// record rows merged in. The template's sheet is small and held as a DOM; the record rows are
// generated on demand, a chunk at a time, while the archive writer reads the part.
class RecordsSheet
{
public:
    // Parses the template's worksheet part. False when it is not a worksheet.
    bool load(const std::string &xml);

    // The cell styles (indexes into cellXfs) that record cells in columns A to C take from the
    // template; each needs a dark red twin before setContent.
    std::vector<int> recordStyles() const;

    void setContent(const RecordsWorkbookInfo &info, std::int64_t rowCount, const RecordsWorkbookRowAt &rowAt,
                    const std::map<int, int> &darkRedTwins);

    // Starts the part again from its first byte.
    void rewind();
    // Copies up to len further bytes of the part into out; 0 at the end. Throws what rowAt throws.
    std::size_t read(char *out, std::size_t len);
    // The part's length in bytes (generates it once without keeping it).
    std::uint64_t size();

private:
    struct TemplateCell {
        int column = 0;
        int style = -1; // its s attribute, -1 when it has none
        pugi::xml_node node;
    };
    struct TemplateRow {
        int row = 0;
        int style = -1; // its s attribute when customFormat is set, else -1
        pugi::xml_node node;
        std::vector<TemplateCell> cells;
    };
    enum class Phase { Prefix, Rows, Suffix, Done };

    void produce();
    void produceRows();
    void writeRecordRow(int row, const RecordsWorkbookRow &record);
    void writeMergedRow(int row, const TemplateRow *templateRow, const RecordsWorkbookRow *record, const std::string *infoText);
    int styleAt(const TemplateRow *templateRow, int column) const;
    int columnStyle(int column) const;
    int darkRed(int style) const;
    int nextInfoRow() const;
    void buildFrame(std::int64_t rowCount);

    pugi::xml_document m_doc;      // the template's sheet; sheetData emptied once loaded
    pugi::xml_document m_rowsDoc;  // the template's rows, moved out of sheetData
    std::string m_ns;              // element prefix of the sheet ("" or "x:")
    std::vector<TemplateRow> m_rows;
    std::vector<std::array<int, 3>> m_columnStyles; // <cols> ranges: min, max, style
    int m_minRow = INT_MAX, m_maxRow = 0, m_minColumn = INT_MAX, m_maxColumn = 0;

    std::string m_prefix, m_suffix; // the part around the rows
    std::array<std::optional<std::string>, 6> m_info; // F1..F6, escaped
    std::int64_t m_rowCount = 0;
    const RecordsWorkbookRowAt *m_rowAt = nullptr;
    std::map<int, int> m_twins;
    std::array<int, 3> m_plainStyles{};  // A..C of a row the template does not have
    std::array<int, 3> m_redStyles{};

    // Fragments of the record rows, with the sheet's element prefix.
    std::string m_rowOpen, m_rowClose, m_cellOpen, m_inlineOpen, m_inlineOpenKeep, m_inlineClose, m_valueOpen, m_valueClose;
    std::array<std::string, 5> m_units; // escaped unit of types 0..4
    std::array<bool, 5> m_unitKeepsSpace{};
    std::string m_closed, m_open;       // door words

    Phase m_phase = Phase::Prefix;
    std::string m_buffer;
    std::size_t m_position = 0;
    std::int64_t m_next = 0;       // next record
    std::size_t m_nextTemplate = 0;
    int m_infoDone = 0;            // F rows written so far (1..6)
};
