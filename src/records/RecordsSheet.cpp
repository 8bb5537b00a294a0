/*
 * Streams a worksheet XML part built from a template worksheet, a count of record rows and six
 * information texts. load parses the template, copies its rows aside, and leaves a marker comment
 * as the only content of sheetData. setContent must follow a successful load: it stores the texts,
 * the row source and the styles, and buildFrame then serializes the rest of the document and
 * splits it at the marker into a prefix and a suffix. read hands out the prefix, then rows built
 * about 64 KiB at a time and merged with the template's rows and the information rows, then the
 * suffix, so the whole part is never held at once. size makes the same pass only to count bytes.
 */
#include "RecordsSheet.h"

#include "ListDateText.h"
#include "RecordsXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <set>

namespace {

// produceRows stops adding rows once the buffer reaches this size, and the next call to produce
// continues from there. One row can cross the limit, so the buffer reserves 4096 bytes more.
constexpr std::size_t kChunk = 64 * 1024;
constexpr int kInfoColumn = 6; // F
// This text becomes the comment left in sheetData, and buildFrame splits the serialized document
// at that comment.
constexpr const char *kRowsMarker = "durovuz-rows";

// Drops a namespace prefix: "x:row" gives "row", and a name with no colon is returned unchanged.
const char *localName(const char *name)
{
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

// Elements are matched by local name, so a template that uses a prefixed namespace is read like
// one that uses the default namespace.
bool isElement(pugi::xml_node node, const char *local)
{
    return node.type() == pugi::node_element && std::strcmp(localName(node.name()), local) == 0;
}

// Returns the first element child with that local name, or a null node when there is none.
pugi::xml_node child(pugi::xml_node parent, const char *local)
{
    for (pugi::xml_node node : parent.children())
        if (isElement(node, local))
            return node;
    return {};
}

// "F12" → column 6, row 12.
bool parseCellReference(const char *text, int &column, int &row)
{
    // Letters form a base-26 number with no zero digit, so "AA" is 26 + 1 = 27. Lowercase letters,
    // "$" signs or a missing row number make the result false.
    column = 0;
    row = 0;
    const char *p = text;
    // The caps stop the accumulation before it can overflow. Any letter or digit left unread then
    // sits before the end, so the result is false.
    while (*p >= 'A' && *p <= 'Z' && column < 100000)
        column = column * 26 + (*p++ - 'A' + 1);
    while (*p >= '0' && *p <= '9' && row < 10000000)
        row = row * 10 + (*p++ - '0');
    return *p == '\0' && column > 0 && row > 0;
}

// Inverse of parseCellReference. Trace for 28: (27 % 26) gives 'B', (27 / 26) leaves 1, which
// gives 'A', so the result is "AB". A column of 0 gives an empty string.
std::string columnName(int column)
{
    std::string name;
    for (; column > 0; column = (column - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    return name;
}

std::string cellReference(int column, int row)
{
    return columnName(column) + std::to_string(row);
}

// "dd/MM/yyyy - HH:MM" of naive seconds since the epoch.
void appendDateText(std::string &out, std::int64_t seconds)
{
    // WriteListDateText's return value is used as the number of characters written into the fixed
    // buffer.
    char text[kListDateTextMax];
    out.append(text, WriteListDateText(seconds, text));
}

// pugixml hands the output to write in consecutive pieces; each piece is appended to the
// referenced string, which must outlive the writer.
class StringWriter final : public pugi::xml_writer
{
public:
    explicit StringWriter(std::string &out) : m_out(out) {}
    void write(const void *data, std::size_t size) override { m_out.append(static_cast<const char *>(data), size); }

private:
    std::string &m_out;
};

std::string styleAttribute(int style)
{
    // A style of 0 or below writes no attribute, so the cell uses the default style; 5 gives `
    // s="5"`.
    return style > 0 ? " s=\"" + std::to_string(style) + "\"" : std::string();
}

} // namespace

bool RecordsSheet::load(const std::string &xml)
{
    // Declarations, comments, processing instructions and whitespace-only text are kept, so they
    // reappear unchanged in the prefix and the suffix.
    constexpr unsigned kOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi
        | pugi::parse_ws_pcdata;
    if (!m_doc.load_buffer(xml.data(), xml.size(), kOptions))
        return false;
    const pugi::xml_node root = m_doc.document_element();
    // A root that is not a worksheet, or one with no sheetData, makes the template unusable, and
    // load returns false.
    if (!isElement(root, "worksheet"))
        return false;
    const char *rootName = root.name();
    // m_ns is the root's prefix including its colon ("x:" for "x:worksheet"), or empty. Every tag
    // written later starts with it.
    m_ns.assign(rootName, static_cast<std::size_t>(localName(rootName) - rootName));
    pugi::xml_node sheetData = child(root, "sheetData");
    if (!sheetData)
        return false;

    // Only col elements with a style are kept, each as {min, max, style}. With no cols element,
    // the loop runs no times.
    for (pugi::xml_node col : child(root, "cols").children())
        if (isElement(col, "col") && col.attribute("style"))
            m_columnStyles.push_back({col.attribute("min").as_int(), col.attribute("max").as_int(), col.attribute("style").as_int()});

    // A row element without r takes the number after the previous row's number.
    int implicitRow = 0;
    for (pugi::xml_node rowNode : sheetData.children()) {
        if (!isElement(rowNode, "row"))
            continue;
        TemplateRow row;
        // The row is copied into a separate document, so its nodes survive the clearing of
        // sheetData below.
        row.node = m_rowsDoc.append_copy(rowNode);
        row.row = rowNode.attribute("r").as_int(implicitRow + 1);
        implicitRow = row.row;
        // The row's own style counts only when customFormat is set; otherwise row.style keeps its
        // initial value.
        if (rowNode.attribute("customFormat").as_bool())
            row.style = rowNode.attribute("s").as_int();
        int implicitColumn = 0;
        for (pugi::xml_node cellNode : row.node.children()) {
            if (!isElement(cellNode, "c"))
                continue;
            TemplateCell cell;
            cell.node = cellNode;
            int refRow = 0;
            pugi::xml_attribute ref = cellNode.attribute("r");
            // A cell without a readable r takes the column after the previous cell's column. The
            // reference is then written into the copy, so the cell prints with its place. The row
            // part of an existing reference is not compared with the row's number.
            if (!ref || !parseCellReference(ref.value(), cell.column, refRow)) {
                cell.column = implicitColumn + 1;
                (ref ? ref : cellNode.prepend_attribute("r")).set_value(cellReference(cell.column, row.row).c_str());
            }
            implicitColumn = cell.column;
            if (const pugi::xml_attribute s = cellNode.attribute("s"))
                cell.style = s.as_int();
            // The bounds for the dimension count only rows that contain cells.
            m_minRow = std::min(m_minRow, row.row);
            m_maxRow = std::max(m_maxRow, row.row);
            m_minColumn = std::min(m_minColumn, cell.column);
            m_maxColumn = std::max(m_maxColumn, cell.column);
            row.cells.push_back(cell);
        }
        m_rows.push_back(std::move(row));
    }
    // sheetData is emptied and given the marker, so the serialized document has a single point
    // where rows are inserted.
    while (sheetData.first_child())
        sheetData.remove_child(sheetData.first_child());
    sheetData.append_child(pugi::node_comment).set_value(kRowsMarker);

    // The stable sort keeps file order among equal row numbers. Below, each duplicate passes its
    // cells to the first element of that number, whose node and attributes remain.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const TemplateRow &a, const TemplateRow &b) { return a.row < b.row; });
    // Two elements for one row would make two rows of that number; keep one with all the cells.
    for (std::size_t i = 1; i < m_rows.size();) {
        if (m_rows[i].row == m_rows[i - 1].row) {
            m_rows[i - 1].cells.insert(m_rows[i - 1].cells.end(), m_rows[i].cells.begin(), m_rows[i].cells.end());
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Cells are ordered by column, which writeMergedRow relies on only after its own sort; this
    // keeps the template cells in column order.
    for (TemplateRow &row : m_rows)
        std::stable_sort(row.cells.begin(), row.cells.end(),
                         [](const TemplateCell &a, const TemplateCell &b) { return a.column < b.column; });
    return true;
}

// Each range is {min, max, style}, and the first range that contains the column wins. A column in
// no range gets 0, the default style.
int RecordsSheet::columnStyle(int column) const
{
    for (const auto &range : m_columnStyles)
        if (column >= range[0] && column <= range[1])
            return range[2];
    return 0;
}

// The style a cell written at this place takes: that of the template's cell there, else the
// row's own style, else the column's.
int RecordsSheet::styleAt(const TemplateRow *templateRow, int column) const
{
    if (templateRow) {
        for (const TemplateCell &cell : templateRow->cells)
            if (cell.column == column)
                return std::max(cell.style, 0);
        if (templateRow->style >= 0)
            return templateRow->style;
    }
    return columnStyle(column);
}

// A style with no entry in the twins map is returned unchanged, so a record row with no twin keeps
// its plain look.
int RecordsSheet::darkRed(int style) const
{
    const auto twin = m_twins.find(style);
    return twin == m_twins.end() ? style : twin->second;
}

// Collects the styles that cells A to C of a record row can take: the column styles, and the
// styles from every template row from row 2 on. The set removes duplicates and returns them in
// ascending order.
std::vector<int> RecordsSheet::recordStyles() const
{
    std::set<int> styles;
    for (int column = 1; column <= 3; ++column) {
        styles.insert(styleAt(nullptr, column));
        for (const TemplateRow &row : m_rows)
            if (row.row >= 2)
                styles.insert(styleAt(&row, column));
    }
    return {styles.begin(), styles.end()};
}

void RecordsSheet::setContent(const RecordsWorkbookInfo &info, std::int64_t rowCount, const RecordsWorkbookRowAt &rowAt,
                              const std::map<int, int> &darkRedTwins)
{
    // The six texts go in this order to rows 1 to 6 of column F.
    const std::optional<QString> texts[6] = {info.system, info.point, info.from, info.to, info.maxLimit, info.minLimit};
    for (std::size_t i = 0; i < 6; ++i)
        m_info[i] = texts[i] ? std::optional<std::string>(texts[i]->toStdString()) : std::nullopt;
    // A negative count is treated as no rows. rowAt is stored as a pointer, so it must stay alive
    // while the sheet is read.
    m_rowCount = std::max<std::int64_t>(rowCount, 0);
    m_rowAt = &rowAt;
    m_twins = darkRedTwins;
    // Plain record rows have no template row, so their three styles and their dark-red twins are
    // computed once here instead of once per row.
    for (int column = 1; column <= 3; ++column) {
        m_plainStyles[static_cast<std::size_t>(column - 1)] = styleAt(nullptr, column);
        m_redStyles[static_cast<std::size_t>(column - 1)] = darkRed(styleAt(nullptr, column));
    }

    // All tag pieces carry the template's namespace prefix. The cell and inline pieces are shared
    // by CellWriter, whose start leaves the `<c` tag open.
    m_rowOpen = "<" + m_ns + "row r=\"";
    m_rowClose = "</" + m_ns + "row>";
    m_cellOpen = "<" + m_ns + "c r=\"";
    m_inlineOpen = " t=\"inlineStr\"><" + m_ns + "is><" + m_ns + "t>";
    m_inlineOpenKeep = " t=\"inlineStr\"><" + m_ns + "is><" + m_ns + "t xml:space=\"preserve\">";
    m_inlineClose = "</" + m_ns + "t></" + m_ns + "is></" + m_ns + "c>";
    m_valueOpen = "><" + m_ns + "v>";
    m_valueClose = "</" + m_ns + "v></" + m_ns + "c>";
    // Unit texts for record types 0 to 4 are escaped once, together with whether each needs
    // xml:space="preserve".
    for (int type = 0; type < 5; ++type) {
        const std::string unit = RecordsXml::unitText(type);
        m_units[static_cast<std::size_t>(type)] = RecordsXml::escape(unit);
        m_unitKeepsSpace[static_cast<std::size_t>(type)] = RecordsXml::keepsSpace(unit);
    }
    m_closed = RecordsXml::escape(RecordsXml::doorText(1));
    m_open = RecordsXml::escape(RecordsXml::doorText(0));
    // The frame depends on the row count through the dimension, so it is rebuilt on each call;
    // rewind then starts reading from the top.
    buildFrame(m_rowCount);
    rewind();
}

// The part before and after the rows, with the sheet's dimension covering what is written.
void RecordsSheet::buildFrame(std::int64_t rowCount)
{
    pugi::xml_node root = m_doc.document_element();
    int lastInfoRow = 0;
    // lastInfoRow is the highest of rows 1 to 6 that has a text.
    for (int row = 1; row <= 6; ++row)
        if (m_info[static_cast<std::size_t>(row - 1)])
            lastInfoRow = row;
    const int minRow = std::min(m_minRow, 1);
    // Column A is included only when there are records; otherwise the range reaches at least to F.
    const int minColumn = std::min(m_minColumn, rowCount > 0 ? 1 : kInfoColumn);
    // Records fill rows 2 to rowCount + 1. Worked example: template cells in A1:D3, 100 records
    // and texts up to row 6 give A1:F101.
    const int maxRow = std::max({m_maxRow, lastInfoRow, static_cast<int>(rowCount + 1)});
    const int maxColumn = std::max(m_maxColumn, kInfoColumn);
    if (pugi::xml_node dimension = child(root, "dimension"))
        (dimension.attribute("ref") ? dimension.attribute("ref") : dimension.append_attribute("ref"))
            .set_value((cellReference(minColumn, minRow) + ":" + cellReference(maxColumn, maxRow)).c_str());
    // The part is written in UTF-8 whatever the template's was.
    const pugi::xml_node declaration = m_doc.first_child();
    if (declaration.type() == pugi::node_declaration && declaration.attribute("encoding"))
        declaration.attribute("encoding").set_value("UTF-8");

    std::string whole;
    StringWriter writer(whole);
    // format_raw adds no indentation. With format_no_declaration, no declaration is added where
    // the template had none.
    m_doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string marker = std::string("<!--") + kRowsMarker + "-->";
    // Without the marker, the whole document becomes the prefix and the suffix is empty.
    const std::size_t at = whole.find(marker);
    m_prefix = whole.substr(0, at);
    m_suffix = at == std::string::npos ? std::string() : whole.substr(at + marker.size());
}

void RecordsSheet::rewind()
{
    // Every position returns to the start: the phase, the unread buffer, the next record, the next
    // template row and the information rows already written.
    m_phase = Phase::Prefix;
    m_buffer.clear();
    m_position = 0;
    m_next = 0;
    m_nextTemplate = 0;
    m_infoDone = 0;
}

// Copies up to len bytes and refills the buffer through produce whenever it is used up. It returns
// fewer than len only at the end, and 0 once everything has been read. An empty prefix or an empty
// last batch of rows just loops into the next phase.
std::size_t RecordsSheet::read(char *out, std::size_t len)
{
    std::size_t done = 0;
    while (done < len) {
        if (m_position == m_buffer.size()) {
            if (m_phase == Phase::Done)
                break;
            m_buffer.clear();
            m_position = 0;
            produce();
            continue;
        }
        const std::size_t n = std::min(len - done, m_buffer.size() - m_position);
        std::memcpy(out + done, m_buffer.data() + m_position, n);
        m_position += n;
        done += n;
    }
    return done;
}

// Builds the whole output once, only to count its bytes, then rewinds. Calling it in the middle of
// reading restarts the reading from the beginning.
std::uint64_t RecordsSheet::size()
{
    rewind();
    std::uint64_t total = 0;
    while (m_phase != Phase::Done) {
        m_buffer.clear();
        produce();
        total += m_buffer.size();
    }
    rewind();
    return total;
}

void RecordsSheet::produce()
{
    // The phases run in this order: Prefix, Rows (produced repeatedly until the rows run out),
    // Suffix, then Done, which produces nothing.
    switch (m_phase) {
    case Phase::Prefix:
        m_buffer = m_prefix;
        m_phase = Phase::Rows;
        break;
    case Phase::Rows:
        produceRows();
        break;
    case Phase::Suffix:
        m_buffer = m_suffix;
        m_phase = Phase::Done;
        break;
    case Phase::Done:
        break;
    }
}

// INT_MAX means that no information row is left, and it loses every std::min in produceRows.
int RecordsSheet::nextInfoRow() const
{
    for (int row = m_infoDone + 1; row <= 6; ++row)
        if (m_info[static_cast<std::size_t>(row - 1)])
            return row;
    return INT_MAX;
}

// Rows in ascending order: the record rows, the template's rows and the information rows,
// merged where they share a row number.
void RecordsSheet::produceRows()
{
    m_buffer.reserve(kChunk + 4096);
    while (m_buffer.size() < kChunk) {
        const int templateRow = m_nextTemplate < m_rows.size() ? m_rows[m_nextTemplate].row : INT_MAX;
        // Record i goes to row i + 2: record 0 is row 2, which leaves row 1 to the template and
        // the information text.
        const int recordRow = m_next < m_rowCount ? static_cast<int>(m_next + 2) : INT_MAX;
        const int infoRow = nextInfoRow();
        const int row = std::min({templateRow, recordRow, infoRow});
        if (row == INT_MAX) {
            m_phase = Phase::Suffix;
            return;
        }
        // A row that belongs to a record alone takes the fast path. Any other row merges every
        // source whose next row has this number, and each of those sources moves past it, so no
        // row number is written twice.
        if (row == recordRow && row != templateRow && row != infoRow) {
            writeRecordRow(row, (*m_rowAt)(m_next++));
            continue;
        }
        const TemplateRow *inTemplate = row == templateRow ? &m_rows[m_nextTemplate++] : nullptr;
        std::optional<RecordsWorkbookRow> record;
        if (row == recordRow)
            record = (*m_rowAt)(m_next++);
        const std::string *info = nullptr;
        if (row == infoRow) {
            // The dereference holds, because nextInfoRow returns only rows whose text is present.
            info = &*m_info[static_cast<std::size_t>(row - 1)];
            m_infoDone = row;
        }
        writeMergedRow(row, inTemplate, record ? &*record : nullptr, info);
    }
}

namespace {

// Appends one cell's XML to out using the prebuilt pieces. start writes the reference and the
// style but leaves the tag open; text, date or number then add the type, close the tag and write
// the content and `</c>`. The column is a single character, so only columns A to Z can be written.
struct CellWriter {
    std::string &out;
    const std::string &cellOpen, &inlineOpen, &inlineOpenKeep, &inlineClose, &valueOpen, &valueClose;

    void start(char column, const char *row, std::size_t rowLength, const std::string &style)
    {
        out += cellOpen;
        out += column;
        out.append(row, rowLength);
        out += '"';
        out += style;
    }
    void text(const std::string &escaped, bool keepSpace)
    {
        out += keepSpace ? inlineOpenKeep : inlineOpen;
        out += escaped;
        out += inlineClose;
    }
    void date(std::int64_t time)
    {
        out += inlineOpen;
        appendDateText(out, time);
        out += inlineClose;
    }
    void number(float value)
    {
        char digits[64];
        // Without a format, to_chars gives the shortest digits that read back as the same float,
        // such as "8.5" for 8.5f. If it fails, the text is empty.
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        const std::string text(digits, ec == std::errc() ? end : digits);
        // Infinity and NaN are written as inline text (such as "inf" or "nan") instead of as a
        // value.
        if (std::isfinite(value)) {
            out += valueOpen;
            out += text;
            out += valueClose;
        } else {
            this->text(text, false); // a spreadsheet number cannot hold it
        }
    }
};

} // namespace

void RecordsSheet::writeRecordRow(int row, const RecordsWorkbookRow &record)
{
    // The row number is formatted once and reused in the row tag and in each cell reference; 16
    // characters hold any int.
    char digits[16];
    const std::size_t length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, row).ptr - digits);
    m_buffer += m_rowOpen;
    m_buffer.append(digits, length);
    m_buffer += "\">";
    const std::array<int, 3> &styles = record.darkRed ? m_redStyles : m_plainStyles;
    CellWriter cell{m_buffer, m_cellOpen, m_inlineOpen, m_inlineOpenKeep, m_inlineClose, m_valueOpen, m_valueClose};
    cell.start('A', digits, length, styleAttribute(styles[0]));
    cell.date(record.time);
    cell.start('B', digits, length, styleAttribute(styles[1]));
    // Type 2 is written as one of two texts, chosen by whether the value is above zero. Every
    // other type is written as a number.
    if (record.recordType == 2)
        cell.text(record.value > 0 ? m_closed : m_open, false);
    else
        cell.number(record.value);
    // Column C is written only for types 0 to 4 that have a non-empty unit text.
    if (record.recordType >= 0 && record.recordType < 5 && !m_units[static_cast<std::size_t>(record.recordType)].empty()) {
        cell.start('C', digits, length, styleAttribute(styles[2]));
        cell.text(m_units[static_cast<std::size_t>(record.recordType)], m_unitKeepsSpace[static_cast<std::size_t>(record.recordType)]);
    }
    m_buffer += m_rowClose;
}

void RecordsSheet::writeMergedRow(int row, const TemplateRow *templateRow, const RecordsWorkbookRow *record,
                                  const std::string *infoText)
{
    // Cells are gathered with their column numbers first, then sorted and joined, so template
    // cells, record cells and the information cell end up in column order.
    const std::string digits = std::to_string(row);
    std::vector<std::pair<int, std::string>> cells;
    if (templateRow) {
        for (const TemplateCell &cell : templateRow->cells) {
            if ((record && cell.column <= 3) || (infoText && cell.column == kInfoColumn))
                continue; // written below, in the template cell's style
            std::string printed;
            StringWriter writer(printed);
            cell.node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
            cells.emplace_back(cell.column, std::move(printed));
        }
    }
    // Record cells take the style of the template cell or row at this place, switched to its
    // dark-red twin when the record is marked.
    if (record) {
        for (int column = 1; column <= 3; ++column) {
            std::string out;
            CellWriter cell{out, m_cellOpen, m_inlineOpen, m_inlineOpenKeep, m_inlineClose, m_valueOpen, m_valueClose};
            const int base = styleAt(templateRow, column);
            const std::string style = styleAttribute(record->darkRed ? darkRed(base) : base);
            const char letter = static_cast<char>('A' + column - 1);
            if (column == 1) {
                cell.start(letter, digits.data(), digits.size(), style);
                cell.date(record->time);
            } else if (column == 2) {
                cell.start(letter, digits.data(), digits.size(), style);
                if (record->recordType == 2)
                    cell.text(record->value > 0 ? m_closed : m_open, false);
                else
                    cell.number(record->value);
            } else if (record->recordType >= 0 && record->recordType < 5
                       && !m_units[static_cast<std::size_t>(record->recordType)].empty()) {
                cell.start(letter, digits.data(), digits.size(), style);
                cell.text(m_units[static_cast<std::size_t>(record->recordType)],
                          m_unitKeepsSpace[static_cast<std::size_t>(record->recordType)]);
            }
            if (!out.empty())
                cells.emplace_back(column, std::move(out));
        }
    }
    if (infoText) {
        std::string out;
        CellWriter cell{out, m_cellOpen, m_inlineOpen, m_inlineOpenKeep, m_inlineClose, m_valueOpen, m_valueClose};
        // The information text is escaped here, and it gets xml:space="preserve" when its spaces
        // would otherwise be lost.
        cell.start('F', digits.data(), digits.size(), styleAttribute(styleAt(templateRow, kInfoColumn)));
        cell.text(RecordsXml::escape(*infoText), RecordsXml::keepsSpace(*infoText));
        cells.emplace_back(kInfoColumn, std::move(out));
    }
    // The stable sort keeps the template's order among cells that share a column.
    std::stable_sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    m_buffer += m_rowOpen;
    m_buffer += digits;
    m_buffer += '"';
    // The template row's other attributes, such as its style or height, are copied, and r is
    // written fresh above.
    if (templateRow) {
        for (const pugi::xml_attribute attribute : templateRow->node.attributes()) {
            const char *name = attribute.name();
            if (std::strcmp(name, "r") == 0 || std::strcmp(name, "spans") == 0)
                continue; // spans would no longer cover the row's cells
            m_buffer += ' ';
            m_buffer += name;
            m_buffer += "=\"";
            m_buffer += RecordsXml::escape(attribute.value(), true);
            m_buffer += '"';
        }
    }
    m_buffer += '>';
    for (const auto &cell : cells)
        m_buffer += cell.second;
    m_buffer += m_rowClose;
}
