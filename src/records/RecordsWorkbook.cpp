/*
 * Builds the records workbook from the template package. The template is opened read-only with
 * libzip, and the first worksheet and the styles part are found through the package's relationship
 * parts. The styles part gets dark red twins of the record cell formats, and RecordsSheet is
 * loaded from the sheet XML and given the content. A new package is then written to a temporary
 * file: every entry is copied under its template name except the styles, which come from a
 * serialized buffer, and the first sheet, which libzip pulls from SheetSource while it compresses.
 * The order matters: load the sheet, ask for its record styles, add the twins, call setContent,
 * and only then write.
 */
#include "RecordsWorkbook.h"

#include "Colours.h"
#include "RecordsSheet.h"
#include "SafeOutputFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>
#include <zip.h>

#include <cstring>
#include <ctime>
#include <exception>
#include <functional>
#include <memory>

namespace {

// What the user is told. Each names the file concerned.
namespace Text {
// Wraps the path in guillemets and converts it to native separators, so every message shows the
// path as the user's system writes it.
QString quoted(const QString &path) { return QStringLiteral("«") + QDir::toNativeSeparators(path) + QStringLiteral("»"); }
QString templateMissing(const QString &path)
{
    return QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: δεν βρέθηκε το πρότυπο ") + quoted(path) + QStringLiteral(".");
}
QString templateUnreadable(const QString &path)
{
    return QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: δεν είναι δυνατή η ανάγνωση του προτύπου ") + quoted(path)
        + QStringLiteral(".");
}
QString templateInvalid(const QString &path)
{
    return QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: το πρότυπο ") + quoted(path)
        + QStringLiteral(" δεν είναι έγκυρο βιβλίο εργασίας.");
}
QString targetIsFolder(const QString &path)
{
    return QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: το ") + quoted(path) + QStringLiteral(" είναι φάκελος.\r\n")
        + QStringLiteral("Παρακαλώ επιλέξτε άλλο όνομα αρχείου.");
}
QString targetNotRegular(const QString &path)
{
    return QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: το ") + quoted(path)
        + QStringLiteral(" δεν είναι κανονικό αρχείο.\r\nΠαρακαλώ επιλέξτε άλλο όνομα αρχείου.");
}
QString targetIsTemplate(const QString &path)
{
    return QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: το ") + quoted(path)
        + QStringLiteral(" είναι το πρότυπο του προγράμματος.\r\nΠαρακαλώ επιλέξτε άλλο όνομα αρχείου.");
}
QString cannotWrite(const QString &path)
{
    return QStringLiteral("Δεν είναι δυνατή η εγγραφή του αρχείου ") + quoted(path)
        + QStringLiteral(".\r\nΕλέγξτε ότι ο φάκελος υπάρχει και ότι επιτρέπεται η εγγραφή σε αυτόν.");
}
QString writeFailed(const QString &path, const QString &detail)
{
    QString text = QStringLiteral("Το αρχείο ") + quoted(path) + QStringLiteral(" δεν αποθηκεύτηκε: η εγγραφή του απέτυχε.");
    // The detail goes on its own line only when there is one, so a failure with no known cause
    // reads as a single sentence.
    if (!detail.isEmpty())
        text += QStringLiteral("\r\n") + detail;
    return text;
}
} // namespace Text

// --- Saving through a temporary file -----------------------------------------------------------

// Runs write on the temporary file of a SafeOutputFile, which only a complete file replaces the
// target with. write returns an error message, empty on success. Returns the error message, empty
// on success.
QString SaveThroughTemporaryFile(const QString &targetPath, const std::function<QString(const QString &)> &write)
{
    SafeOutputFile out(targetPath);
    // Used both when opening and when committing fails. A directory at the target gets its own
    // message, and any other existing kind that is not missing is called not a regular file. Only
    // when nothing is there is the fault put on the folder.
    const auto refused = [&] {
        if (out.refusedKind() == FileKind::Directory)
            return Text::targetIsFolder(targetPath);
        if (out.refusedKind() != FileKind::Missing)
            return Text::targetNotRegular(targetPath);
        return Text::cannotWrite(targetPath);
    };
    if (!out.open())
        return refused();
    // The writer's own error is returned without calling commit.
    const QString error = write(out.temporaryPath());
    if (!error.isEmpty())
        return error;
    if (!out.commit())
        return refused();
    return {};
}

// --- The template package ----------------------------------------------------------------------

constexpr zip_uint64_t kMaxPartSize = 64 * 1024 * 1024;

// zip_discard drops an archive without writing it; writePackage releases its handle after a
// successful zip_close so it is not discarded as well.
struct ZipCloser {
    void operator()(zip_t *zip) const { zip_discard(zip); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// Succeeds only when the entry's size is known, is no more than kMaxPartSize, and exactly that
// many bytes are read; on failure out may hold partial data.
bool readPart(zip_t *zip, zip_int64_t index, std::string &out)
{
    zip_stat_t st;
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
        || st.size > kMaxPartSize)
        return false;
    zip_file_t *file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return false;
    out.resize(st.size);
    const zip_int64_t n = zip_fread(file, out.data(), st.size);
    zip_fclose(file);
    return n == static_cast<zip_int64_t>(st.size);
}

// "xl/workbook.xml" + "worksheets/sheet1.xml" → "xl/worksheets/sheet1.xml".
std::string resolvePart(const std::string &fromPart, const std::string &target)
{
    // A target starting with '/' is taken from the package root without its slash; any other is
    // joined to fromPart's folder. With fromPart "" the folder is "", because npos + 1 wraps to 0.
    std::string path = target.rfind('/', 0) == 0 ? target.substr(1) : fromPart.substr(0, fromPart.rfind('/') + 1) + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    // Using <= lets the text after the last slash form the final segment, since end is clamped to
    // the size. ".." drops the previous segment, or nothing at the root, and empty and "."
    // segments vanish, so "xl/worksheets/../styles.xml" becomes "xl/styles.xml".
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string joined;
    for (const std::string &segment : segments)
        joined += (joined.empty() ? "" : "/") + segment;
    return joined;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty part name gives
// "_rels/.rels", the package's root relationships.
std::string relationshipsOf(const std::string &part)
{
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    return folder + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

// Drops an element or attribute prefix such as "x:", so parts that use a namespace prefix match
// the same names as unprefixed ones.
const char *localName(const char *name)
{
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool endsWith(const char *text, const char *tail)
{
    const std::size_t a = std::strlen(text), b = std::strlen(tail);
    return a >= b && std::strcmp(text + a - b, tail) == 0;
}

// The parts of the package the export changes, found through its relationships.
struct TemplateParts {
    // Entry indexes in the template, -1 until found; writePackage compares every entry index with
    // them to pick what to replace.
    zip_int64_t sheet = -1;
    zip_int64_t styles = -1;
    std::string sheetXml;
    pugi::xml_document styleDoc;
};

class TemplatePackage
{
public:
    explicit TemplatePackage(zip_t *zip) : m_zip(zip) {}

    // The index is reported once the part is read, even if the parse then fails. Declarations,
    // comments, processing instructions and whitespace-only text are kept so that serializing the
    // styles part changes nothing but the added formats.
    bool parse(const std::string &name, pugi::xml_document &doc, zip_int64_t *index = nullptr)
    {
        const zip_int64_t at = zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE); // part names ignore case
        std::string data;
        if (at < 0 || !readPart(m_zip, at, data))
            return false;
        if (index)
            *index = at;
        return doc.load_buffer(data.data(), data.size(),
                               pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi
                                   | pugi::parse_ws_pcdata);
    }

    // Target of the relationship of part whose type ends in typeTail, or whose Id is id.
    std::string related(const std::string &part, const char *typeTail, const char *id = nullptr)
    {
        pugi::xml_document rels;
        if (!parse(relationshipsOf(part), rels))
            return {};
        // The first Relationship that matches wins. A missing TargetMode counts as Internal, and
        // external targets are skipped because they name nothing inside the package.
        for (pugi::xml_node rel : rels.document_element().children()) {
            if (std::strcmp(localName(rel.name()), "Relationship") != 0)
                continue;
            const bool match = id ? std::strcmp(rel.attribute("Id").value(), id) == 0
                                  : endsWith(rel.attribute("Type").value(), typeTail);
            if (match && !std::strcmp(rel.attribute("TargetMode").as_string("Internal"), "Internal"))
                return resolvePart(part, rel.attribute("Target").value());
        }
        return {};
    }

    bool find(TemplateParts &parts)
    {
        // The root relationships lead to the workbook part through the type ending in
        // "/officeDocument".
        const std::string workbook = related("", "/officeDocument");
        pugi::xml_document workbookDoc;
        if (workbook.empty() || !parse(workbook, workbookDoc))
            return false;
        const char *firstSheetId = nullptr;
        for (pugi::xml_node node : workbookDoc.document_element().children()) {
            if (std::strcmp(localName(node.name()), "sheets") != 0)
                continue;
            for (pugi::xml_node sheet : node.children()) {
                if (std::strcmp(localName(sheet.name()), "sheet") != 0)
                    continue;
                // Only the first sheet element is looked at. Its relationship id is the attribute
                // whose local name is "id" but which is not the plain "id", so any prefix bound to
                // the relationships namespace is accepted.
                for (pugi::xml_attribute attribute : sheet.attributes())
                    if (std::strcmp(attribute.name(), "id") != 0 && !std::strcmp(localName(attribute.name()), "id"))
                        firstSheetId = attribute.value();
                break;
            }
        }
        if (!firstSheetId)
            return false;
        const std::string sheet = related(workbook, nullptr, firstSheetId);
        const std::string styles = related(workbook, "/styles");
        // The styles part is parsed for editing, but the sheet is only read as text here;
        // RecordsSheet parses it.
        if (sheet.empty() || styles.empty() || !parse(styles, parts.styleDoc, &parts.styles))
            return false;
        parts.sheet = zip_name_locate(m_zip, sheet.c_str(), ZIP_FL_NOCASE);
        return parts.sheet >= 0 && readPart(m_zip, parts.sheet, parts.sheetXml);
    }

private:
    zip_t *m_zip;
};

// Adds one dark red font per font the base styles use and one cell format per base style, and
// returns base style → dark red style. Empty when the styles part lacks fonts or cell formats.
std::optional<std::map<int, int>> addDarkRedStyles(pugi::xml_document &doc, const std::vector<int> &bases)
{
    // fonts and cellXfs are looked for among the root's direct children; when either is absent its
    // null node has no children, its list stays empty, and the function returns nullopt.
    pugi::xml_node fonts, cellXfs;
    for (pugi::xml_node node : doc.document_element().children()) {
        if (!std::strcmp(localName(node.name()), "fonts"))
            fonts = node;
        else if (!std::strcmp(localName(node.name()), "cellXfs"))
            cellXfs = node;
    }
    std::vector<pugi::xml_node> fontList, xfList;
    for (pugi::xml_node node : fonts.children())
        if (node.type() == pugi::node_element)
            fontList.push_back(node);
    for (pugi::xml_node node : cellXfs.children())
        if (node.type() == pugi::node_element)
            xfList.push_back(node);
    if (fontList.empty() || xfList.empty())
        return std::nullopt;

    // The prefix of the fonts element, taken as the distance from its name to its local name, so
    // the added color element carries the same prefix as its siblings.
    const std::string nsFont(fonts.name(), static_cast<std::size_t>(localName(fonts.name()) - fonts.name()));
    std::map<int, int> redFonts, twins;
    int fontCount = static_cast<int>(fontList.size());
    int xfCount = static_cast<int>(xfList.size());
    // New fonts and formats are appended, so their indexes continue from the old counts. With 5
    // fonts, 10 formats and bases {3, 7} that both use font 2, one red font 5 is added, twins are
    // {3→10, 7→11}, and the counts become 6 and 11.
    for (const int base : bases) {
        if (base < 0 || base >= static_cast<int>(xfList.size()))
            return std::nullopt;
        const pugi::xml_node xf = xfList[static_cast<std::size_t>(base)];
        int font = xf.attribute("fontId").as_int();
        // A font id outside the list falls back to font 0 rather than failing.
        if (font < 0 || font >= static_cast<int>(fontList.size()))
            font = 0;
        if (!redFonts.count(font)) {
            pugi::xml_node red = fonts.append_copy(fontList[static_cast<std::size_t>(font)]);
            // Any existing colour is removed before the dark red one is added; the new color goes
            // right after sz, or first when there is no sz.
            for (pugi::xml_node c = red.first_child(); c;) {
                const pugi::xml_node next = c.next_sibling();
                if (!std::strcmp(localName(c.name()), "color"))
                    red.remove_child(c);
                c = next;
            }
            pugi::xml_node size;
            for (pugi::xml_node c : red.children())
                if (!std::strcmp(localName(c.name()), "sz"))
                    size = c;
            pugi::xml_node color = size ? red.insert_child_after((nsFont + "color").c_str(), size)
                                        : red.prepend_child((nsFont + "color").c_str());
            // The window's dark red, as the sheet writes a colour: ARGB in hex digits.
            color.append_attribute("rgb") = Colours::darkRedText().name(QColor::HexArgb).mid(1).toUpper().toStdString().c_str();
            redFonts[font] = fontCount++;
        }
        pugi::xml_node twin = cellXfs.append_copy(xf);
        (twin.attribute("fontId") ? twin.attribute("fontId") : twin.append_attribute("fontId")) = redFonts[font];
        (twin.attribute("applyFont") ? twin.attribute("applyFont") : twin.append_attribute("applyFont")) = "1";
        twins[base] = xfCount++;
    }
    (fonts.attribute("count") ? fonts.attribute("count") : fonts.append_attribute("count")) = fontCount;
    (cellXfs.attribute("count") ? cellXfs.attribute("count") : cellXfs.append_attribute("count")) = xfCount;
    return twins;
}

// Written raw in UTF-8. The declaration that parse kept as a node is written back, and
// format_no_declaration stops pugixml from adding a second one.
std::string serialize(const pugi::xml_document &doc)
{
    struct Writer final : pugi::xml_writer {
        std::string out;
        void write(const void *data, std::size_t size) override { out.append(static_cast<const char *>(data), size); }
    } writer;
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.out;
}

// --- The sheet as a libzip source ------------------------------------------------------------

// libzip pulls the sheet through this callback while it compresses; the sheet is generated as it
// is read. Its exact length is given beforehand, so the entry needs no Zip64 extension.
struct SheetSource {
    // size is fixed at the first STAT. produced counts bytes since the last OPEN, and failure
    // keeps the first reason given.
    explicit SheetSource(RecordsSheet &s) : sheet(s) { zip_error_init(&error); }
    ~SheetSource() { zip_error_fini(&error); }
    SheetSource(const SheetSource &) = delete;
    SheetSource &operator=(const SheetSource &) = delete;

    RecordsSheet &sheet;
    zip_error_t error;
    std::uint64_t size = 0;
    bool sized = false;
    std::uint64_t produced = 0;
    QString failure;

    // Only the first reason is kept; libzip is told of an internal error and gets -1.
    zip_int64_t fail(const QString &why)
    {
        if (failure.isEmpty())
            failure = why;
        zip_error_set(&error, ZIP_ER_INTERNAL, 0);
        return -1;
    }

    zip_int64_t handle(void *data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            // Each open starts the part again from its first byte, so a repeated open yields the
            // same bytes.
            sheet.rewind();
            produced = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const std::size_t n = sheet.read(static_cast<char *>(data), len);
            produced += n;
            // The output must match the announced size exactly. With size 1000, reaching 1000 and
            // then getting 0 is fine; getting 0 at 990, or passing 1000, means the generated sheet
            // differs from the one that was measured.
            if (produced > size || (n == 0 && produced != size))
                return fail(QStringLiteral("Οι καταγραφές άλλαξαν κατά την εγγραφή."));
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            zip_stat_t *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &error);
            if (!st)
                return -1;
            // RecordsSheet::size generates the whole part once to count its bytes, so the count is
            // kept for later stats.
            if (!sized) {
                size = sheet.size();
                sized = true;
            }
            zip_stat_init(st);
            st->size = size;
            st->mtime = std::time(nullptr);
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, len);
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Only these commands are offered, so libzip never asks this source to seek or tell.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    // self is the SheetSource that writePackage registered with zip_source_function.
    static zip_int64_t callback(void *self, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto *source = static_cast<SheetSource *>(self);
        // Nothing may unwind through libzip's C frames.
        try {
            return source->handle(data, len, cmd);
        } catch (const std::exception &e) {
            // An exception from rowAt becomes the reason shown to the user; one of unknown type
            // leaves the reason empty, so the disk-full check decides the detail.
            return source->fail(QString::fromUtf8(e.what()));
        } catch (...) {
            return source->fail(QString());
        }
    }
};

constexpr int kDeflateLevel = 6; // zlib's default; libzip's own default (9) is twice as slow here for 1-2% less

// Writes the new package: every part of the template as it is, except the first sheet (streamed)
// and the styles (with the dark red twins). Returns an error message, empty on success.
QString writePackage(zip_t *templateZip, const TemplateParts &parts, const std::string &styles, RecordsSheet &sheet,
                     const QString &path, const QString &targetPath)
{
    // Declared before the archive: discarding the archive still calls the source.
    SheetSource sheetSource(sheet);
    int code = 0;
    // Truncation makes the archive start empty even when a file already exists at the temporary
    // path.
    ZipHandle out(zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!out)
        return Text::cannotWrite(targetPath);

    // Entries keep the template's order and names; names ending in '/' become directory entries.
    const zip_int64_t count = zip_get_num_entries(templateZip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(templateZip, static_cast<zip_uint64_t>(i), 0);
        if (!name)
            return Text::writeFailed(targetPath, QString());
        if (endsWith(name, "/")) {
            if (zip_dir_add(out.get(), name, ZIP_FL_ENC_UTF_8) < 0)
                return Text::writeFailed(targetPath, QString());
            continue;
        }
        zip_source_t *source = nullptr;
        if (i == parts.sheet)
            source = zip_source_function(out.get(), &SheetSource::callback, &sheetSource);
        else if (i == parts.styles)
            source = zip_source_buffer(out.get(), styles.data(), styles.size(), 0);
        else
            source = zip_source_zip(out.get(), templateZip, static_cast<zip_uint64_t>(i), 0, 0, -1);
        // When zip_file_add fails the source still belongs to the caller and is freed here.
        const zip_int64_t index = source ? zip_file_add(out.get(), name, source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            return Text::writeFailed(targetPath, QString());
        }
        // Only the two generated parts are set to deflate at kDeflateLevel; the copied entries
        // keep their template compression settings.
        if ((i == parts.sheet || i == parts.styles)
            && zip_set_file_compression(out.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel) != 0)
            return Text::writeFailed(targetPath, QString());
    }
    // The data are written only inside zip_close, including the whole generation of the sheet. A
    // reason from the sheet comes first, then a full disk, and otherwise no detail.
    if (zip_close(out.get()) != 0) {
        const bool full = zip_error_code_system(zip_get_error(out.get())) == ENOSPC;
        return Text::writeFailed(targetPath, !sheetSource.failure.isEmpty() ? sheetSource.failure
                                             : full ? QStringLiteral("Δεν υπάρχει αρκετός χώρος στον δίσκο.")
                                                    : QString());
    }
    (void)out.release(); // closed
    return {};
}

// Wraps a message as an unsuccessful result.
RecordsWorkbookResult failure(const QString &message)
{
    return {false, message};
}

} // namespace

QString TooManyRecordsText(std::int64_t count)
{
    return QStringLiteral("Η χρονική περίοδος που επιλέξατε περιέχει %1 καταγραφές, ενώ ένα φύλλο εργασίας χωράει έως %2.\r\n"
                          "Παρακαλώ επιλέξτε μικρότερη χρονική περίοδο.")
        .arg(count)
        .arg(kMaxWorkbookRecords);
}

// The template is TEMPLATE.xlsx in the executable's folder.
QString RecordsTemplatePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TEMPLATE.xlsx"));
}

RecordsWorkbookResult WriteRecordsWorkbook(const QString &templatePath, const QString &targetPath,
                                           const RecordsWorkbookInfo &info, std::int64_t rowCount,
                                           const RecordsWorkbookRowAt &rowAt)
{
    // Checked first, before any file is opened.
    if (rowCount > kMaxWorkbookRecords)
        return failure(TooManyRecordsText(rowCount));

    const QFileInfo templateInfo(templatePath);
    if (!templateInfo.exists())
        return failure(Text::templateMissing(templatePath));
    int code = 0;
    // A path that exists but is not a file leaves code at 0 and is reported as unreadable.
    ZipHandle templateZip(templateInfo.isFile()
                              ? zip_open(QFile::encodeName(templatePath).constData(), ZIP_RDONLY, &code)
                              : nullptr);
    if (!templateZip)
        return failure(code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS ? Text::templateInvalid(templatePath)
                                                                     : Text::templateUnreadable(templatePath));
    // canonicalFilePath is empty for a target that does not exist yet, so only an existing target
    // can match the template, even through links.
    const QString canonicalTarget = QFileInfo(targetPath).canonicalFilePath(); // links followed
    if (!canonicalTarget.isEmpty() && canonicalTarget == templateInfo.canonicalFilePath())
        return failure(Text::targetIsTemplate(targetPath));

    TemplateParts parts;
    RecordsSheet sheet;
    // A missing part or a sheet that is not a worksheet both count as an invalid template.
    if (!TemplatePackage(templateZip.get()).find(parts) || !sheet.load(parts.sheetXml))
        return failure(Text::templateInvalid(templatePath));
    // The sheet holds its own parsed copy, so the text is no longer needed.
    parts.sheetXml.clear();
    // recordStyles depends on the loaded sheet, and the twins must exist before setContent, which
    // takes them.
    const std::optional<std::map<int, int>> twins = addDarkRedStyles(parts.styleDoc, sheet.recordStyles());
    if (!twins)
        return failure(Text::templateInvalid(templatePath));
    const std::string styles = serialize(parts.styleDoc);
    // setContent keeps a pointer to rowAt, which stays valid because the writing below happens
    // inside this call.
    sheet.setContent(info, rowCount, rowAt, *twins);

    // templateZip stays open until writePackage returns, because the copied entries are read from
    // it during zip_close.
    const QString error = SaveThroughTemporaryFile(targetPath, [&](const QString &path) {
        return writePackage(templateZip.get(), parts, styles, sheet, path, targetPath);
    });
    if (!error.isEmpty())
        return failure(error);
    return {true, {}};
}
