#pragma once

#include <string>
#include <string_view>

// Text helpers for the spreadsheet's XML parts.
namespace RecordsXml {

// Escapes text for element content (or an attribute value). Characters XML cannot carry (control
// characters other than tab, line feed and carriage return, U+FFFE, U+FFFF) become U+FFFD.
std::string escape(std::string_view utf8, bool attribute = false);
// True when the text begins or ends with white space, which a reader drops unless told to keep it.
bool keepsSpace(std::string_view utf8);
// The unit of a sensor type in UTF-8 ("°C", " %RH", " bar", " mbar"; "" for the others).
std::string unitText(int type);
// The door word of a reading in UTF-8.
std::string doorText(double reading);

} // namespace RecordsXml
