/*
 * Escapes UTF-8 text for the spreadsheet's XML parts and gives the sensor unit and door texts as
 * UTF-8 strings. escape works byte by byte, so multi-byte characters pass through unchanged except
 * the two it replaces.
 */
#include "RecordsXml.h"

#include "SensorTexts.h"

namespace RecordsXml {

std::string escape(std::string_view in, bool attribute)
{
    static const std::string kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        switch (c) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '"':
            out += attribute ? "&quot;" : "\"";
            continue;
        case '\t':
        case '\n':
        case '\r':
            // In an attribute a reader would turn them into blanks.
            out += attribute ? (c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;") : std::string(1, static_cast<char>(c));
            continue;
        default:
            break;
        }
        // Any other byte below 0x20 is a control character XML cannot carry; tab, line feed and
        // carriage return never get here because the switch has already handled them.
        if (c < 0x20) {
            out += kReplacement;
        } else if (c == 0xEF && i + 2 < in.size() && static_cast<unsigned char>(in[i + 1]) == 0xBF
                   && (static_cast<unsigned char>(in[i + 2]) & 0xFE) == 0xBE) {
            // The mask accepts a third byte of 0xBE or 0xBF (0xBF & 0xFE is 0xBE), so each of the
            // two three-byte sequences becomes one replacement, and the loop skips their two
            // trailing bytes.
            out += kReplacement; // U+FFFE, U+FFFF
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool keepsSpace(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

std::string unitText(int type)
{
    return SensorUnitSuffix(type).toStdString();
}

std::string doorText(double reading)
{
    return DoorStateText(reading).toStdString();
}

} // namespace RecordsXml
