#ifndef VELKAR_RULES_FIELDTYPES_FORMAT_HILFEN_H_
#define VELKAR_RULES_FIELDTYPES_FORMAT_HILFEN_H_

// Small helpers shared by the format definitions.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkarrules_46_0 {

// The text of a record field; "" for a null pointer.
std::string satzText(const char* text);

// The texts of a null-terminated record list; empty for a null list.
std::vector<std::string> satzListe(const char* const* liste);

// Byte-wise comparison with every byte upper-cased through the current
// global locale: -1 when a is less, 1 when b is less, else 0; a proper
// prefix is less.
int32_t vergleicheOhneGrossKlein(const std::string& a, const std::string& b);

// True when every byte of `text` is below 0x80 (such a text is valid UTF-8
// with one code point per byte).
bool istAscii(std::string_view text);

// Length of a value in code points; its byte length when it holds a byte
// sequence that is not a one- to three-byte UTF-8 code point.
int32_t wertLaenge(const std::string& wert);

}  // namespace velkarrules_46_0

#endif  // VELKAR_RULES_FIELDTYPES_FORMAT_HILFEN_H_
