// Build tool: packs the template workbook's XML parts into TEMPLATE.xlsx.
//
//   pack_template OUTPUT SOURCE_DIR PART...
//
// Parts are stored in the order given ([Content_Types].xml first, as spreadsheet applications
// write it), each checked to be well-formed XML first, with a fixed time stamp so that the same
// sources always give the same bytes.
#include <pugixml.hpp>
#include <zip.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr std::time_t kStamp = 1704067200; // 2024-01-01 00:00:00 UTC

bool readFile(const std::string &path, std::string &out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT SOURCE_DIR PART...\n", argv[0]);
        return 2;
    }
    const std::string output = argv[1];
    const std::string sourceDir = argv[2];

    std::vector<std::string> contents;
    contents.reserve(static_cast<std::size_t>(argc - 3));
    for (int i = 3; i < argc; ++i) {
        const std::string path = sourceDir + "/" + argv[i];
        std::string data;
        if (!readFile(path, data)) {
            std::fprintf(stderr, "%s: cannot read\n", path.c_str());
            return 1;
        }
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_buffer(data.data(), data.size());
        if (!parsed) {
            std::fprintf(stderr, "%s:%td: %s\n", path.c_str(), parsed.offset, parsed.description());
            return 1;
        }
        contents.push_back(std::move(data));
    }

    int error = 0;
    zip_t *zip = zip_open(output.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        std::fprintf(stderr, "%s: cannot create (libzip error %d)\n", output.c_str(), error);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const std::string &data = contents[static_cast<std::size_t>(i - 3)];
        zip_source_t *source = zip_source_buffer(zip, data.data(), data.size(), 0);
        const zip_int64_t index = source ? zip_file_add(zip, argv[i], source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 || zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0
            || zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kStamp, 0) != 0) {
            std::fprintf(stderr, "%s: cannot add %s: %s\n", output.c_str(), argv[i], zip_strerror(zip));
            if (index < 0 && source)
                zip_source_free(source);
            zip_discard(zip);
            return 1;
        }
    }
    if (zip_close(zip) != 0) {
        std::fprintf(stderr, "%s: %s\n", output.c_str(), zip_strerror(zip));
        zip_discard(zip);
        return 1;
    }
    return 0;
}
