/*
 * Decodes and encodes UTF-8 with values of at most 16 bits, and checks and converts texts against
 * a fixed repertoire of characters. decodeAt is the common core: it moves a byte offset past one
 * code point and treats a malformed byte as a unit of its own, so the loops over it make progress
 * on any input. The repertoire is expanded at compile time into a lookup table for character
 * properties and two bitmaps for membership tests. Case conversion uses the table, the character
 * set checks use the bitmaps, and substring functions turn code point counts into byte offsets
 * before rewriting the range.
 */
#include "util/utf8_text.h"

#include <array>
#include <cstring>
#include <ostream>
#include <vector>

namespace kavo::util {
namespace {

// The 481 characters of the permitted repertoire in ascending order:
// code point, class, subclass, ISO 8859-15 byte, 8-bit flag, case partner.
constexpr CharacterInfo kRepertoire[] = {
    {0x0009, 0, 1, 0x09, 0, 0x0000},
    {0x000A, 0, 1, 0x0A, 0, 0x0000},
    {0x000D, 0, 1, 0x0D, 0, 0x0000},
    {0x0020, 14, 15, 0x20, 1, 0x0000},
    {0x0021, 4, 0, 0x21, 1, 0x0000},
    {0x0022, 4, 0, 0x22, 1, 0x0000},
    {0x0023, 4, 0, 0x23, 1, 0x0000},
    {0x0024, 8, 13, 0x24, 1, 0x0000},
    {0x0025, 4, 0, 0x25, 1, 0x0000},
    {0x0026, 4, 0, 0x26, 1, 0x0000},
    {0x0027, 4, 0, 0x27, 1, 0x0000},
    {0x0028, 4, 16, 0x28, 1, 0x0000},
    {0x0029, 4, 17, 0x29, 1, 0x0000},
    {0x002A, 4, 0, 0x2A, 1, 0x0000},
    {0x002B, 8, 10, 0x2B, 1, 0x0000},
    {0x002C, 4, 0, 0x2C, 1, 0x0000},
    {0x002D, 4, 18, 0x2D, 1, 0x0000},
    {0x002E, 4, 0, 0x2E, 1, 0x0000},
    {0x002F, 4, 0, 0x2F, 1, 0x0000},
    {0x0030, 2, 3, 0x30, 1, 0x0000},
    {0x0031, 2, 3, 0x31, 1, 0x0000},
    {0x0032, 2, 3, 0x32, 1, 0x0000},
    {0x0033, 2, 3, 0x33, 1, 0x0000},
    {0x0034, 2, 3, 0x34, 1, 0x0000},
    {0x0035, 2, 3, 0x35, 1, 0x0000},
    {0x0036, 2, 3, 0x36, 1, 0x0000},
    {0x0037, 2, 3, 0x37, 1, 0x0000},
    {0x0038, 2, 3, 0x38, 1, 0x0000},
    {0x0039, 2, 3, 0x39, 1, 0x0000},
    {0x003A, 4, 0, 0x3A, 1, 0x0000},
    {0x003B, 4, 0, 0x3B, 1, 0x0000},
    {0x003C, 8, 10, 0x3C, 1, 0x0000},
    {0x003D, 8, 10, 0x3D, 1, 0x0000},
    {0x003E, 8, 10, 0x3E, 1, 0x0000},
    {0x003F, 4, 0, 0x3F, 1, 0x0000},
    {0x0040, 4, 0, 0x40, 1, 0x0000},
    {0x0041, 5, 6, 0x41, 1, 0x0061},
    {0x0042, 5, 6, 0x42, 1, 0x0062},
    {0x0043, 5, 6, 0x43, 1, 0x0063},
    {0x0044, 5, 6, 0x44, 1, 0x0064},
    {0x0045, 5, 6, 0x45, 1, 0x0065},
    {0x0046, 5, 6, 0x46, 1, 0x0066},
    {0x0047, 5, 6, 0x47, 1, 0x0067},
    {0x0048, 5, 6, 0x48, 1, 0x0068},
    {0x0049, 5, 6, 0x49, 1, 0x0069},
    {0x004A, 5, 6, 0x4A, 1, 0x006A},
    {0x004B, 5, 6, 0x4B, 1, 0x006B},
    {0x004C, 5, 6, 0x4C, 1, 0x006C},
    {0x004D, 5, 6, 0x4D, 1, 0x006D},
    {0x004E, 5, 6, 0x4E, 1, 0x006E},
    {0x004F, 5, 6, 0x4F, 1, 0x006F},
    {0x0050, 5, 6, 0x50, 1, 0x0070},
    {0x0051, 5, 6, 0x51, 1, 0x0071},
    {0x0052, 5, 6, 0x52, 1, 0x0072},
    {0x0053, 5, 6, 0x53, 1, 0x0073},
    {0x0054, 5, 6, 0x54, 1, 0x0074},
    {0x0055, 5, 6, 0x55, 1, 0x0075},
    {0x0056, 5, 6, 0x56, 1, 0x0076},
    {0x0057, 5, 6, 0x57, 1, 0x0077},
    {0x0058, 5, 6, 0x58, 1, 0x0078},
    {0x0059, 5, 6, 0x59, 1, 0x0079},
    {0x005A, 5, 6, 0x5A, 1, 0x007A},
    {0x005B, 4, 16, 0x5B, 1, 0x0000},
    {0x005C, 4, 0, 0x5C, 1, 0x0000},
    {0x005D, 4, 17, 0x5D, 1, 0x0000},
    {0x005E, 8, 9, 0x5E, 1, 0x0000},
    {0x005F, 4, 19, 0x5F, 1, 0x0000},
    {0x0060, 8, 9, 0x60, 1, 0x0000},
    {0x0061, 5, 7, 0x61, 1, 0x0041},
    {0x0062, 5, 7, 0x62, 1, 0x0042},
    {0x0063, 5, 7, 0x63, 1, 0x0043},
    {0x0064, 5, 7, 0x64, 1, 0x0044},
    {0x0065, 5, 7, 0x65, 1, 0x0045},
    {0x0066, 5, 7, 0x66, 1, 0x0046},
    {0x0067, 5, 7, 0x67, 1, 0x0047},
    {0x0068, 5, 7, 0x68, 1, 0x0048},
    {0x0069, 5, 7, 0x69, 1, 0x0049},
    {0x006A, 5, 7, 0x6A, 1, 0x004A},
    {0x006B, 5, 7, 0x6B, 1, 0x004B},
    {0x006C, 5, 7, 0x6C, 1, 0x004C},
    {0x006D, 5, 7, 0x6D, 1, 0x004D},
    {0x006E, 5, 7, 0x6E, 1, 0x004E},
    {0x006F, 5, 7, 0x6F, 1, 0x004F},
    {0x0070, 5, 7, 0x70, 1, 0x0050},
    {0x0071, 5, 7, 0x71, 1, 0x0051},
    {0x0072, 5, 7, 0x72, 1, 0x0052},
    {0x0073, 5, 7, 0x73, 1, 0x0053},
    {0x0074, 5, 7, 0x74, 1, 0x0054},
    {0x0075, 5, 7, 0x75, 1, 0x0055},
    {0x0076, 5, 7, 0x76, 1, 0x0056},
    {0x0077, 5, 7, 0x77, 1, 0x0057},
    {0x0078, 5, 7, 0x78, 1, 0x0058},
    {0x0079, 5, 7, 0x79, 1, 0x0059},
    {0x007A, 5, 7, 0x7A, 1, 0x005A},
    {0x007B, 4, 16, 0x7B, 1, 0x0000},
    {0x007C, 8, 10, 0x7C, 1, 0x0000},
    {0x007D, 4, 17, 0x7D, 1, 0x0000},
    {0x007E, 8, 10, 0x7E, 1, 0x0000},
    {0x00A1, 4, 0, 0xA1, 1, 0x0000},
    {0x00A2, 8, 13, 0xA2, 1, 0x0000},
    {0x00A3, 8, 13, 0xA3, 1, 0x0000},
    {0x00A4, 8, 13, 0x00, 0, 0x0000},
    {0x00A5, 8, 13, 0xA5, 1, 0x0000},
    {0x00A6, 8, 0, 0x00, 0, 0x0000},
    {0x00A7, 8, 0, 0xA7, 1, 0x0000},
    {0x00A8, 8, 9, 0x00, 0, 0x0000},
    {0x00A9, 8, 0, 0xA9, 0, 0x0000},
    {0x00AA, 5, 7, 0xAA, 1, 0x0000},
    {0x00AB, 4, 11, 0xAB, 1, 0x0000},
    {0x00AC, 8, 10, 0xAC, 1, 0x0000},
    {0x00AE, 8, 0, 0xAE, 1, 0x0000},
    {0x00AF, 8, 9, 0xAF, 1, 0x0000},
    {0x00B0, 8, 0, 0xB0, 1, 0x0000},
    {0x00B1, 8, 10, 0xB1, 1, 0x0000},
    {0x00B2, 2, 0, 0xB2, 1, 0x0000},
    {0x00B3, 2, 0, 0xB3, 1, 0x0000},
    {0x00B4, 8, 9, 0x00, 0, 0x0000},
    {0x00B5, 5, 7, 0xB5, 1, 0x0000},
    {0x00B6, 8, 0, 0xB6, 0, 0x0000},
    {0x00B7, 4, 0, 0xB7, 0, 0x0000},
    {0x00B8, 8, 9, 0x00, 0, 0x0000},
    {0x00B9, 2, 0, 0xB9, 1, 0x0000},
    {0x00BA, 5, 7, 0xBA, 1, 0x0000},
    {0x00BB, 4, 12, 0xBB, 1, 0x0000},
    {0x00BC, 2, 0, 0x00, 0, 0x0000},
    {0x00BD, 2, 0, 0x00, 0, 0x0000},
    {0x00BE, 2, 0, 0x00, 0, 0x0000},
    {0x00BF, 4, 0, 0xBF, 1, 0x0000},
    {0x00C0, 5, 6, 0xC0, 1, 0x00E0},
    {0x00C1, 5, 6, 0xC1, 1, 0x00E1},
    {0x00C2, 5, 6, 0xC2, 1, 0x00E2},
    {0x00C3, 5, 6, 0xC3, 1, 0x00E3},
    {0x00C4, 5, 6, 0xC4, 1, 0x00E4},
    {0x00C5, 5, 6, 0xC5, 1, 0x00E5},
    {0x00C6, 5, 6, 0xC6, 1, 0x00E6},
    {0x00C7, 5, 6, 0xC7, 1, 0x00E7},
    {0x00C8, 5, 6, 0xC8, 1, 0x00E8},
    {0x00C9, 5, 6, 0xC9, 1, 0x00E9},
    {0x00CA, 5, 6, 0xCA, 1, 0x00EA},
    {0x00CB, 5, 6, 0xCB, 1, 0x00EB},
    {0x00CC, 5, 6, 0xCC, 1, 0x00EC},
    {0x00CD, 5, 6, 0xCD, 1, 0x00ED},
    {0x00CE, 5, 6, 0xCE, 1, 0x00EE},
    {0x00CF, 5, 6, 0xCF, 1, 0x00EF},
    {0x00D0, 5, 6, 0xD0, 1, 0x00F0},
    {0x00D1, 5, 6, 0xD1, 1, 0x00F1},
    {0x00D2, 5, 6, 0xD2, 1, 0x00F2},
    {0x00D3, 5, 6, 0xD3, 1, 0x00F3},
    {0x00D4, 5, 6, 0xD4, 1, 0x00F4},
    {0x00D5, 5, 6, 0xD5, 1, 0x00F5},
    {0x00D6, 5, 6, 0xD6, 1, 0x00F6},
    {0x00D7, 8, 10, 0xD7, 1, 0x0000},
    {0x00D8, 5, 6, 0xD8, 1, 0x00F8},
    {0x00D9, 5, 6, 0xD9, 1, 0x00F9},
    {0x00DA, 5, 6, 0xDA, 1, 0x00FA},
    {0x00DB, 5, 6, 0xDB, 1, 0x00FB},
    {0x00DC, 5, 6, 0xDC, 1, 0x00FC},
    {0x00DD, 5, 6, 0xDD, 1, 0x00FD},
    {0x00DE, 5, 6, 0xDE, 1, 0x00FE},
    {0x00DF, 5, 7, 0xDF, 1, 0x0000},
    {0x00E0, 5, 7, 0xE0, 1, 0x00C0},
    {0x00E1, 5, 7, 0xE1, 1, 0x00C1},
    {0x00E2, 5, 7, 0xE2, 1, 0x00C2},
    {0x00E3, 5, 7, 0xE3, 1, 0x00C3},
    {0x00E4, 5, 7, 0xE4, 1, 0x00C4},
    {0x00E5, 5, 7, 0xE5, 1, 0x00C5},
    {0x00E6, 5, 7, 0xE6, 1, 0x00C6},
    {0x00E7, 5, 7, 0xE7, 1, 0x00C7},
    {0x00E8, 5, 7, 0xE8, 1, 0x00C8},
    {0x00E9, 5, 7, 0xE9, 1, 0x00C9},
    {0x00EA, 5, 7, 0xEA, 1, 0x00CA},
    {0x00EB, 5, 7, 0xEB, 1, 0x00CB},
    {0x00EC, 5, 7, 0xEC, 1, 0x00CC},
    {0x00ED, 5, 7, 0xED, 1, 0x00CD},
    {0x00EE, 5, 7, 0xEE, 1, 0x00CE},
    {0x00EF, 5, 7, 0xEF, 1, 0x00CF},
    {0x00F0, 5, 7, 0xF0, 1, 0x00D0},
    {0x00F1, 5, 7, 0xF1, 1, 0x00D1},
    {0x00F2, 5, 7, 0xF2, 1, 0x00D2},
    {0x00F3, 5, 7, 0xF3, 1, 0x00D3},
    {0x00F4, 5, 7, 0xF4, 1, 0x00D4},
    {0x00F5, 5, 7, 0xF5, 1, 0x00D5},
    {0x00F6, 5, 7, 0xF6, 1, 0x00D6},
    {0x00F7, 8, 10, 0xF7, 1, 0x0000},
    {0x00F8, 5, 7, 0xF8, 1, 0x00D8},
    {0x00F9, 5, 7, 0xF9, 1, 0x00D9},
    {0x00FA, 5, 7, 0xFA, 1, 0x00DA},
    {0x00FB, 5, 7, 0xFB, 1, 0x00DB},
    {0x00FC, 5, 7, 0xFC, 1, 0x00DC},
    {0x00FD, 5, 7, 0xFD, 1, 0x00DD},
    {0x00FE, 5, 7, 0xFE, 1, 0x00DE},
    {0x00FF, 5, 7, 0xFF, 1, 0x0178},
    {0x0100, 5, 6, 0x00, 0, 0x0101},
    {0x0101, 5, 7, 0x00, 0, 0x0100},
    {0x0102, 5, 6, 0x00, 0, 0x0103},
    {0x0103, 5, 7, 0x00, 0, 0x0102},
    {0x0104, 5, 6, 0x00, 0, 0x0105},
    {0x0105, 5, 7, 0x00, 0, 0x0104},
    {0x0106, 5, 6, 0x00, 0, 0x0107},
    {0x0107, 5, 7, 0x00, 0, 0x0106},
    {0x010A, 5, 6, 0x00, 0, 0x010B},
    {0x010B, 5, 7, 0x00, 0, 0x010A},
    {0x010C, 5, 6, 0x00, 0, 0x010D},
    {0x010D, 5, 7, 0x00, 0, 0x010C},
    {0x010E, 5, 6, 0x00, 0, 0x010F},
    {0x010F, 5, 7, 0x00, 0, 0x010E},
    {0x0110, 5, 6, 0x00, 0, 0x0111},
    {0x0111, 5, 7, 0x00, 0, 0x0110},
    {0x0112, 5, 6, 0x00, 0, 0x0113},
    {0x0113, 5, 7, 0x00, 0, 0x0112},
    {0x0114, 5, 6, 0x00, 0, 0x0115},
    {0x0115, 5, 7, 0x00, 0, 0x0114},
    {0x0116, 5, 6, 0x00, 0, 0x0117},
    {0x0117, 5, 7, 0x00, 0, 0x0116},
    {0x0118, 5, 6, 0x00, 0, 0x0119},
    {0x0119, 5, 7, 0x00, 0, 0x0118},
    {0x011A, 5, 6, 0x00, 0, 0x011B},
    {0x011B, 5, 7, 0x00, 0, 0x011A},
    {0x011E, 5, 6, 0x00, 0, 0x011F},
    {0x011F, 5, 7, 0x00, 0, 0x011E},
    {0x0120, 5, 6, 0x00, 0, 0x0121},
    {0x0121, 5, 7, 0x00, 0, 0x0120},
    {0x0122, 5, 6, 0x00, 0, 0x0123},
    {0x0123, 5, 7, 0x00, 0, 0x0122},
    {0x0126, 5, 6, 0x00, 0, 0x0127},
    {0x0127, 5, 7, 0x00, 0, 0x0126},
    {0x0128, 5, 6, 0x00, 0, 0x0129},
    {0x0129, 5, 7, 0x00, 0, 0x0128},
    {0x012A, 5, 6, 0x00, 0, 0x012B},
    {0x012B, 5, 7, 0x00, 0, 0x012A},
    {0x012C, 5, 6, 0x00, 0, 0x012D},
    {0x012D, 5, 7, 0x00, 0, 0x012C},
    {0x012E, 5, 6, 0x00, 0, 0x012F},
    {0x012F, 5, 7, 0x00, 0, 0x012E},
    {0x0130, 5, 6, 0x00, 0, 0x0000},
    {0x0131, 5, 7, 0x00, 0, 0x0000},
    {0x0134, 5, 6, 0x00, 0, 0x0135},
    {0x0135, 5, 7, 0x00, 0, 0x0134},
    {0x0136, 5, 6, 0x00, 0, 0x0137},
    {0x0137, 5, 7, 0x00, 0, 0x0136},
    {0x0138, 5, 7, 0x00, 0, 0x0000},
    {0x0139, 5, 6, 0x00, 0, 0x013A},
    {0x013A, 5, 7, 0x00, 0, 0x0139},
    {0x013B, 5, 6, 0x00, 0, 0x013C},
    {0x013C, 5, 7, 0x00, 0, 0x013B},
    {0x013D, 5, 6, 0x00, 0, 0x013E},
    {0x013E, 5, 7, 0x00, 0, 0x013D},
    {0x013F, 5, 6, 0x00, 0, 0x0140},
    {0x0140, 5, 7, 0x00, 0, 0x013F},
    {0x0141, 5, 6, 0x00, 0, 0x0142},
    {0x0142, 5, 7, 0x00, 0, 0x0141},
    {0x0143, 5, 6, 0x00, 0, 0x0144},
    {0x0144, 5, 7, 0x00, 0, 0x0143},
    {0x0145, 5, 6, 0x00, 0, 0x0146},
    {0x0146, 5, 7, 0x00, 0, 0x0145},
    {0x0147, 5, 6, 0x00, 0, 0x0148},
    {0x0148, 5, 7, 0x00, 0, 0x0147},
    {0x0149, 5, 7, 0x00, 0, 0x0000},
    {0x014A, 5, 6, 0x00, 0, 0x014B},
    {0x014B, 5, 7, 0x00, 0, 0x014A},
    {0x014C, 5, 6, 0x00, 0, 0x014D},
    {0x014D, 5, 7, 0x00, 0, 0x014C},
    {0x014E, 5, 6, 0x00, 0, 0x014F},
    {0x014F, 5, 7, 0x00, 0, 0x014E},
    {0x0150, 5, 6, 0x00, 0, 0x0151},
    {0x0151, 5, 7, 0x00, 0, 0x0150},
    {0x0152, 5, 6, 0xBC, 1, 0x0153},
    {0x0153, 5, 7, 0xBD, 1, 0x0152},
    {0x0154, 5, 6, 0x00, 0, 0x0155},
    {0x0155, 5, 7, 0x00, 0, 0x0154},
    {0x0156, 5, 6, 0x00, 0, 0x0157},
    {0x0157, 5, 7, 0x00, 0, 0x0156},
    {0x0158, 5, 6, 0x00, 0, 0x0159},
    {0x0159, 5, 7, 0x00, 0, 0x0158},
    {0x015A, 5, 6, 0x00, 0, 0x015B},
    {0x015B, 5, 7, 0x00, 0, 0x015A},
    {0x015E, 5, 6, 0x00, 0, 0x015F},
    {0x015F, 5, 7, 0x00, 0, 0x015E},
    {0x0160, 5, 6, 0xA6, 1, 0x0161},
    {0x0161, 5, 7, 0xA8, 1, 0x0160},
    {0x0162, 5, 6, 0x00, 0, 0x0163},
    {0x0163, 5, 7, 0x00, 0, 0x0162},
    {0x0164, 5, 6, 0x00, 0, 0x0165},
    {0x0165, 5, 7, 0x00, 0, 0x0164},
    {0x0166, 5, 6, 0x00, 0, 0x0167},
    {0x0167, 5, 7, 0x00, 0, 0x0166},
    {0x0168, 5, 6, 0x00, 0, 0x0169},
    {0x0169, 5, 7, 0x00, 0, 0x0168},
    {0x016A, 5, 6, 0x00, 0, 0x016B},
    {0x016B, 5, 7, 0x00, 0, 0x016A},
    {0x016E, 5, 6, 0x00, 0, 0x016F},
    {0x016F, 5, 7, 0x00, 0, 0x016E},
    {0x0170, 5, 6, 0x00, 0, 0x0171},
    {0x0171, 5, 7, 0x00, 0, 0x0170},
    {0x0172, 5, 6, 0x00, 0, 0x0173},
    {0x0173, 5, 7, 0x00, 0, 0x0172},
    {0x0174, 5, 6, 0x00, 0, 0x0175},
    {0x0175, 5, 7, 0x00, 0, 0x0174},
    {0x0176, 5, 6, 0x00, 0, 0x0177},
    {0x0177, 5, 7, 0x00, 0, 0x0176},
    {0x0178, 5, 6, 0xBE, 1, 0x00FF},
    {0x0179, 5, 6, 0x00, 0, 0x017A},
    {0x017A, 5, 7, 0x00, 0, 0x0179},
    {0x017B, 5, 6, 0x00, 0, 0x017C},
    {0x017C, 5, 7, 0x00, 0, 0x017B},
    {0x017D, 5, 6, 0xB4, 1, 0x017E},
    {0x017E, 5, 7, 0xB8, 1, 0x017D},
    {0x018F, 5, 6, 0x00, 0, 0x0259},
    {0x01A0, 5, 6, 0x00, 0, 0x01A1},
    {0x01A1, 5, 7, 0x00, 0, 0x01A0},
    {0x01AF, 5, 6, 0x00, 0, 0x01B0},
    {0x01B0, 5, 7, 0x00, 0, 0x01AF},
    {0x01B7, 5, 6, 0x00, 0, 0x0292},
    {0x01CD, 5, 6, 0x00, 0, 0x01CE},
    {0x01CE, 5, 7, 0x00, 0, 0x01CD},
    {0x01CF, 5, 6, 0x00, 0, 0x01D0},
    {0x01D0, 5, 7, 0x00, 0, 0x01CF},
    {0x01D1, 5, 6, 0x00, 0, 0x01D2},
    {0x01D2, 5, 7, 0x00, 0, 0x01D1},
    {0x01D3, 5, 6, 0x00, 0, 0x01D4},
    {0x01D4, 5, 7, 0x00, 0, 0x01D3},
    {0x01DE, 5, 6, 0x00, 0, 0x01DF},
    {0x01DF, 5, 7, 0x00, 0, 0x01DE},
    {0x01E4, 5, 6, 0x00, 0, 0x01E5},
    {0x01E5, 5, 7, 0x00, 0, 0x01E4},
    {0x01E6, 5, 6, 0x00, 0, 0x01E7},
    {0x01E7, 5, 7, 0x00, 0, 0x01E6},
    {0x01E8, 5, 6, 0x00, 0, 0x01E9},
    {0x01E9, 5, 7, 0x00, 0, 0x01E8},
    {0x01EA, 5, 6, 0x00, 0, 0x01EB},
    {0x01EB, 5, 7, 0x00, 0, 0x01EA},
    {0x01EC, 5, 6, 0x00, 0, 0x01ED},
    {0x01ED, 5, 7, 0x00, 0, 0x01EC},
    {0x01EE, 5, 6, 0x00, 0, 0x01EF},
    {0x01EF, 5, 7, 0x00, 0, 0x01EE},
    {0x01F0, 5, 7, 0x00, 0, 0x0000},
    {0x01F4, 5, 6, 0x00, 0, 0x01F5},
    {0x01F5, 5, 7, 0x00, 0, 0x01F4},
    {0x01FA, 5, 6, 0x00, 0, 0x01FB},
    {0x01FB, 5, 7, 0x00, 0, 0x01FA},
    {0x01FC, 5, 6, 0x00, 0, 0x01FD},
    {0x01FD, 5, 7, 0x00, 0, 0x01FC},
    {0x01FE, 5, 6, 0x00, 0, 0x01FF},
    {0x01FF, 5, 7, 0x00, 0, 0x01FE},
    {0x0218, 5, 6, 0x00, 0, 0x0219},
    {0x0219, 5, 7, 0x00, 0, 0x0218},
    {0x021A, 5, 6, 0x00, 0, 0x021B},
    {0x021B, 5, 7, 0x00, 0, 0x021A},
    {0x021E, 5, 6, 0x00, 0, 0x021F},
    {0x021F, 5, 7, 0x00, 0, 0x021E},
    {0x022A, 5, 6, 0x00, 0, 0x022B},
    {0x022B, 5, 7, 0x00, 0, 0x022A},
    {0x022E, 5, 6, 0x00, 0, 0x022F},
    {0x022F, 5, 7, 0x00, 0, 0x022E},
    {0x0230, 5, 6, 0x00, 0, 0x0231},
    {0x0231, 5, 7, 0x00, 0, 0x0230},
    {0x0232, 5, 6, 0x00, 0, 0x0233},
    {0x0233, 5, 7, 0x00, 0, 0x0232},
    {0x0259, 5, 7, 0x00, 0, 0x018F},
    {0x0292, 5, 7, 0x00, 0, 0x01B7},
    {0x1E02, 5, 6, 0x00, 0, 0x1E03},
    {0x1E03, 5, 7, 0x00, 0, 0x1E02},
    {0x1E0A, 5, 6, 0x00, 0, 0x1E0B},
    {0x1E0B, 5, 7, 0x00, 0, 0x1E0A},
    {0x1E10, 5, 6, 0x00, 0, 0x1E11},
    {0x1E11, 5, 7, 0x00, 0, 0x1E10},
    {0x1E1E, 5, 6, 0x00, 0, 0x1E1F},
    {0x1E1F, 5, 7, 0x00, 0, 0x1E1E},
    {0x1E20, 5, 6, 0x00, 0, 0x1E21},
    {0x1E21, 5, 7, 0x00, 0, 0x1E20},
    {0x1E24, 5, 6, 0x00, 0, 0x1E25},
    {0x1E25, 5, 7, 0x00, 0, 0x1E24},
    {0x1E26, 5, 6, 0x00, 0, 0x1E27},
    {0x1E27, 5, 7, 0x00, 0, 0x1E26},
    {0x1E30, 5, 6, 0x00, 0, 0x1E31},
    {0x1E31, 5, 7, 0x00, 0, 0x1E30},
    {0x1E40, 5, 6, 0x00, 0, 0x1E41},
    {0x1E41, 5, 7, 0x00, 0, 0x1E40},
    {0x1E44, 5, 6, 0x00, 0, 0x1E45},
    {0x1E45, 5, 7, 0x00, 0, 0x1E44},
    {0x1E56, 5, 6, 0x00, 0, 0x1E57},
    {0x1E57, 5, 7, 0x00, 0, 0x1E56},
    {0x1E60, 5, 6, 0x00, 0, 0x1E61},
    {0x1E61, 5, 7, 0x00, 0, 0x1E60},
    {0x1E62, 5, 6, 0x00, 0, 0x1E63},
    {0x1E63, 5, 7, 0x00, 0, 0x1E62},
    {0x1E6A, 5, 6, 0x00, 0, 0x1E6B},
    {0x1E6B, 5, 7, 0x00, 0, 0x1E6A},
    {0x1E80, 5, 6, 0x00, 0, 0x1E81},
    {0x1E81, 5, 7, 0x00, 0, 0x1E80},
    {0x1E82, 5, 6, 0x00, 0, 0x1E83},
    {0x1E83, 5, 7, 0x00, 0, 0x1E82},
    {0x1E84, 5, 6, 0x00, 0, 0x1E85},
    {0x1E85, 5, 7, 0x00, 0, 0x1E84},
    {0x1E8C, 5, 6, 0x00, 0, 0x1E8D},
    {0x1E8D, 5, 7, 0x00, 0, 0x1E8C},
    {0x1E8E, 5, 6, 0x00, 0, 0x1E8F},
    {0x1E8F, 5, 7, 0x00, 0, 0x1E8E},
    {0x1E90, 5, 6, 0x00, 0, 0x1E91},
    {0x1E91, 5, 7, 0x00, 0, 0x1E90},
    {0x1E92, 5, 6, 0x00, 0, 0x1E93},
    {0x1E93, 5, 7, 0x00, 0, 0x1E92},
    {0x1E9E, 5, 6, 0x00, 0, 0x00DF},
    {0x1EA0, 5, 6, 0x00, 0, 0x1EA1},
    {0x1EA1, 5, 7, 0x00, 0, 0x1EA0},
    {0x1EA2, 5, 6, 0x00, 0, 0x1EA3},
    {0x1EA3, 5, 7, 0x00, 0, 0x1EA2},
    {0x1EA4, 5, 6, 0x00, 0, 0x1EA5},
    {0x1EA5, 5, 7, 0x00, 0, 0x1EA4},
    {0x1EA6, 5, 6, 0x00, 0, 0x1EA7},
    {0x1EA7, 5, 7, 0x00, 0, 0x1EA6},
    {0x1EAA, 5, 6, 0x00, 0, 0x1EAB},
    {0x1EAB, 5, 7, 0x00, 0, 0x1EAA},
    {0x1EAC, 5, 6, 0x00, 0, 0x0000},
    {0x1EAE, 5, 6, 0x00, 0, 0x1EAF},
    {0x1EAF, 5, 7, 0x00, 0, 0x1EAE},
    {0x1EB0, 5, 6, 0x00, 0, 0x1EB1},
    {0x1EB1, 5, 7, 0x00, 0, 0x1EB0},
    {0x1EB2, 5, 6, 0x00, 0, 0x1EB3},
    {0x1EB3, 5, 7, 0x00, 0, 0x1EB2},
    {0x1EB4, 5, 6, 0x00, 0, 0x1EB5},
    {0x1EB5, 5, 7, 0x00, 0, 0x1EB4},
    {0x1EB6, 5, 6, 0x00, 0, 0x1EB7},
    {0x1EB7, 5, 7, 0x00, 0, 0x1EB6},
    {0x1EB8, 5, 6, 0x00, 0, 0x1EB9},
    {0x1EB9, 5, 7, 0x00, 0, 0x1EB8},
    {0x1EBA, 5, 6, 0x00, 0, 0x1EBB},
    {0x1EBB, 5, 7, 0x00, 0, 0x1EBA},
    {0x1EBC, 5, 6, 0x00, 0, 0x1EBD},
    {0x1EBD, 5, 7, 0x00, 0, 0x1EBC},
    {0x1EBE, 5, 6, 0x00, 0, 0x1EBF},
    {0x1EBF, 5, 7, 0x00, 0, 0x1EBE},
    {0x1EC0, 5, 6, 0x00, 0, 0x1EC1},
    {0x1EC1, 5, 7, 0x00, 0, 0x1EC0},
    {0x1EC4, 5, 6, 0x00, 0, 0x1EC5},
    {0x1EC5, 5, 7, 0x00, 0, 0x1EC4},
    {0x1EC6, 5, 6, 0x00, 0, 0x1EC7},
    {0x1EC7, 5, 7, 0x00, 0, 0x1EC6},
    {0x1EC8, 5, 6, 0x00, 0, 0x1EC9},
    {0x1EC9, 5, 7, 0x00, 0, 0x1EC8},
    {0x1ECA, 5, 6, 0x00, 0, 0x1ECB},
    {0x1ECB, 5, 7, 0x00, 0, 0x1ECA},
    {0x1ECC, 5, 6, 0x00, 0, 0x1ECD},
    {0x1ECD, 5, 7, 0x00, 0, 0x1ECC},
    {0x1ECE, 5, 6, 0x00, 0, 0x1ECF},
    {0x1ECF, 5, 7, 0x00, 0, 0x1ECE},
    {0x1ED0, 5, 6, 0x00, 0, 0x1ED1},
    {0x1ED1, 5, 7, 0x00, 0, 0x1ED0},
    {0x1ED2, 5, 6, 0x00, 0, 0x1ED3},
    {0x1ED3, 5, 7, 0x00, 0, 0x1ED2},
    {0x1ED6, 5, 6, 0x00, 0, 0x1ED7},
    {0x1ED7, 5, 7, 0x00, 0, 0x1ED6},
    {0x1ED8, 5, 6, 0x00, 0, 0x1ED9},
    {0x1ED9, 5, 7, 0x00, 0, 0x1ED8},
    {0x1EDA, 5, 6, 0x00, 0, 0x1EDB},
    {0x1EDB, 5, 7, 0x00, 0, 0x1EDA},
    {0x1EDC, 5, 6, 0x00, 0, 0x1EDD},
    {0x1EDD, 5, 7, 0x00, 0, 0x1EDC},
    {0x1EE4, 5, 6, 0x00, 0, 0x1EE5},
    {0x1EE5, 5, 7, 0x00, 0, 0x1EE4},
    {0x1EE6, 5, 6, 0x00, 0, 0x1EE7},
    {0x1EE7, 5, 7, 0x00, 0, 0x1EE6},
    {0x1EE8, 5, 6, 0x00, 0, 0x1EE9},
    {0x1EE9, 5, 7, 0x00, 0, 0x1EE8},
    {0x1EEA, 5, 6, 0x00, 0, 0x1EEB},
    {0x1EEB, 5, 7, 0x00, 0, 0x1EEA},
    {0x1EEC, 5, 6, 0x00, 0, 0x1EED},
    {0x1EED, 5, 7, 0x00, 0, 0x1EEC},
    {0x1EEE, 5, 6, 0x00, 0, 0x1EEF},
    {0x1EEF, 5, 7, 0x00, 0, 0x1EEE},
    {0x1EF0, 5, 6, 0x00, 0, 0x1EF1},
    {0x1EF1, 5, 7, 0x00, 0, 0x1EF0},
    {0x1EF2, 5, 6, 0x00, 0, 0x1EF3},
    {0x1EF3, 5, 7, 0x00, 0, 0x1EF2},
    {0x1EF4, 5, 6, 0x00, 0, 0x1EF5},
    {0x1EF5, 5, 7, 0x00, 0, 0x1EF4},
    {0x1EF6, 5, 6, 0x00, 0, 0x1EF7},
    {0x1EF7, 5, 7, 0x00, 0, 0x1EF6},
    {0x1EF8, 5, 6, 0x00, 0, 0x1EF9},
    {0x1EF9, 5, 7, 0x00, 0, 0x1EF8},
    {0x20AC, 8, 13, 0xA4, 1, 0x0000},
};

// Code points up to U+01FF are their own row number, so looking them up needs no search.
constexpr std::size_t kDirectRows = 512;
// 512 direct rows, 137 characters above U+01FF and one terminator. Adding or removing a character
// above U+01FF changes this number; the assertions below catch a mismatch.
constexpr std::size_t kTableRows = 650;
// 20 occurs in the repertoire neither as class nor as subclass, so an empty row cannot be mistaken
// for a character's row.
constexpr CharacterInfo kEmptyRow{kInvalidCodePoint, 20, 20, 0, 0, 0};

// Rows 0 to 511 are indexed by code point; then the characters above U+01FF
// in ascending order; the last row is an empty terminator.
constexpr std::array<CharacterInfo, kTableRows> buildTable() {
  std::array<CharacterInfo, kTableRows> table{};
  // Fills the gaps first. A code point such as U+007F, which the repertoire lacks, keeps its empty
  // row instead of a zeroed one that would look like code point 0.
  for (CharacterInfo& row : table) row = kEmptyRow;
  std::size_t next = kDirectRows;
  for (const CharacterInfo& info : kRepertoire) {
    if (info.codePoint < kDirectRows) {
      table[info.codePoint] = info;
    } else {
      // Appends in repertoire order, so the upper rows inherit its sorting: U+0218 lands in row
      // 512 and U+0219 in row 513.
      table[next++] = info;
    }
  }
  return table;
}

constexpr std::array<CharacterInfo, kTableRows> kTable = buildTable();

static_assert(std::size(kRepertoire) == 481);
// Together with the next assertion this proves that the upper rows are filled without a gap: the
// last character sits directly before the terminator. Empty rows between them would break the
// binary search.
static_assert(kTable[kTableRows - 2].codePoint == 0x20AC);
static_assert(kTable[kTableRows - 1].empty());
static_assert(kTable[570].codePoint == 0x1E9E);
static_assert([] {
  for (std::size_t i = 1; i < std::size(kRepertoire); ++i) {
    // The comparison also rejects equal neighbours, so a code point entered twice fails to
    // compile.
    if (kRepertoire[i - 1].codePoint >= kRepertoire[i].codePoint) return false;
  }
  return true;
}(), "the repertoire must be sorted for the lookup above U+01FF");

// One bit per 16-bit code point: the membership tests of the repertoire
// checks as a single lookup each.
using CodePointBits = std::array<uint64_t, 65536 / 64>;

// Sets a bit for each repertoire character, or just for those with the 8-bit flag. Both bitmaps
// come from the same list as the table, so they cannot drift apart from it.
constexpr CodePointBits buildBits(bool eightBitOnly) {
  CodePointBits bits{};
  for (const CharacterInfo& info : kRepertoire) {
    // The flag decides, not the ISO byte: U+00A9 has the byte 0xA9 but flag 0 and is left out of
    // the 8-bit set. TAB, LF and CR are left out in the same way.
    if (!eightBitOnly || info.eightBit != 0) {
      // The upper ten bits choose the word and the lower six the bit. U+20AC is 8364, which gives
      // word 130 and bit 44.
      bits[info.codePoint >> 6] |= uint64_t{1} << (info.codePoint & 63);
    }
  }
  return bits;
}

constexpr CodePointBits kInRepertoire = buildBits(false);
constexpr CodePointBits kInEightBit = buildBits(true);

// A 16-bit code point shifted by 6 is at most 1023, the last word of the bitmap, so no range check
// is needed.
inline bool hasBit(const CodePointBits& bits, uint16_t codePoint) {
  return (bits[codePoint >> 6] >> (codePoint & 63)) & 1;
}

// True when the eight bytes at `data` are all printable ASCII (0x20 to
// 0x7E), which are all in both repertoires: a byte with the high bit set, a
// byte below 0x20 (its subtraction borrows) or 0x7F (its increment reaches
// the high bit) sets a high bit of the combined word.
inline bool isPrintableAsciiWord(const unsigned char* data) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHighBits = 0x8080808080808080;
  uint64_t word;
  // Copying works at any address, whereas reading through a uint64_t pointer would require
  // alignment and break the aliasing rules. The order of the bytes in the word does not matter, as
  // they are all tested alike.
  std::memcpy(&word, data, sizeof word);
  // A byte 0x7F becomes 0x80 in the sum, and 0x1F becomes 0xFF in the difference. A carry or
  // borrow into a neighbouring byte cannot spoil the result: it starts only at a byte of 0xFF or
  // below 0x20, and such a byte already makes the word fail.
  return ((word | (word + kOnes) | (word - 0x20 * kOnes)) & kHighBits) == 0;
}

// Continuation bytes have the form 10xxxxxx, so the top two bits are enough to recognise them.
inline bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The decoder proper; `position` must be below `size`.
inline uint16_t decodeAt(const unsigned char* data, std::size_t size,
                         std::size_t& position) {
  // Whatever follows, `position` grows by at least one. An error consumes exactly one byte, which
  // lets callers tell a malformed byte from a longer sequence that decodes to kInvalidCodePoint.
  const unsigned char lead = data[position];
  if (lead < 0x80) {
    ++position;
    return lead;
  }
  std::size_t follow;
  uint32_t value;
  // A lead 110xxxxx announces one more byte and carries five bits of the value; 1110xxxx below
  // announces two and carries four.
  if ((lead & 0xE0) == 0xC0) {
    follow = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    follow = 2;
    value = lead & 0x0F;
  } else {
    ++position;  // continuation byte or a lead of four or more bytes
    return kInvalidCodePoint;
  }
  // The remaining length includes the lead byte, so it must exceed `follow`. For a text ending in
  // E2 82, 2 <= 2 holds and the lead is reported as malformed without reading past the end.
  if (size - position <= follow) {
    ++position;
    return kInvalidCodePoint;
  }
  for (std::size_t i = 1; i <= follow; ++i) {
    const unsigned char byte = data[position + i];
    if (!isContinuation(byte)) {
      // Just the lead is consumed. In C3 followed by 'x', the next call therefore starts at 'x'
      // and returns it intact.
      ++position;
      return kInvalidCodePoint;
    }
    // Each continuation byte adds six bits. E2 82 AC runs through 2, 130 and 8364, which is
    // U+20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  position += follow + 1;
  // Three bytes carry 4 + 6 + 6 = 16 bits at most, so the cast drops nothing.
  return static_cast<uint16_t>(value);
}

// char may be signed; the decoder compares and shifts byte values and needs them in the range 0 to
// 255.
inline const unsigned char* bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Number of code points as the decoder sees them (a malformed byte counts
// as one).
std::size_t countCodePoints(std::string_view text) {
  // Unlike utf8Length, this does not give up at a malformed byte. It agrees with offsetOfCodePoint
  // on what one step is, which utf8Right and utf8DropLast rely on when they subtract from the
  // count.
  std::size_t count = 0;
  for (std::size_t position = 0; position < text.size(); ++count) {
    decodeAt(bytes(text), text.size(), position);
  }
  return count;
}

// Byte offset of code point `n` (the end when the text has fewer).
std::size_t offsetOfCodePoint(std::string_view text, std::size_t n) {
  std::size_t position = 0;
  // The second condition makes a too large `n` end at the size of the text rather than decode
  // beyond it.
  for (; n > 0 && position < text.size(); --n) {
    decodeAt(bytes(text), text.size(), position);
  }
  return position;
}

// Decodes `text` from `begin` to `end` and writes every code point again.
std::string rewrite(std::string_view text, std::size_t begin,
                    std::size_t end) {
  std::string out;
  // The range length is an estimate: a malformed byte is written as the encoding of
  // kInvalidCodePoint, which may take more room than the byte it replaces.
  out.reserve(end - begin);
  while (begin < end) {
    // The decoder advances `begin` itself. It gets the size of the whole text, so both bounds must
    // lie between code points, as offsets from offsetOfCodePoint do.
    writeCodePoint(out, decodeAt(bytes(text), text.size(), begin));
  }
  return out;
}

inline bool isCombining(uint16_t codePoint) {
  return codePoint == kCombiningCircumflex || codePoint == kCombiningCaron;
}

inline bool takesCircumflex(uint16_t codePoint) {
  switch (codePoint) {
    // The base letters that isInCharacterSet accepts before a combining circumflex.
    case 'D': case 'L': case 'M': case 'N':
    case 'd': case 'l': case 'm': case 'n':
      return true;
    default:
      return false;
  }
}

// The case partner that `codePoint` maps to when its subclass is `subclass`,
// else the code point itself.
inline uint16_t casePartner(uint16_t codePoint, uint32_t subclass) {
  // U+20AC is the last character of the repertoire. Anything above it would end at the empty
  // terminator and come back unchanged, so the search can be skipped.
  if (codePoint > 0x20AC) return codePoint;
  const CharacterInfo& info = lookupCharacter(codePoint);
  // The subclass fixes the direction. Partners point both ways, so without this test toUpper would
  // also turn 'A' into 'a'. A partner of 0 means there is none, as for U+0130. The relation can be
  // one-sided: U+1E9E maps to U+00DF, but U+00DF maps to nothing.
  if (info.empty() || info.subclass != subclass || info.casePartner == 0) {
    return codePoint;
  }
  return info.casePartner;
}

}  // namespace

// Reading at or behind the end is allowed here, unlike in decodeAt, and is reported by setting
// `position` to kNoPosition. A malformed byte gives the same return value but moves `position` on
// by one, so a caller that must tell them apart has to look at the position.
uint16_t decodeCodePoint(std::size_t& position, std::string_view text) {
  if (position >= text.size()) {
    position = kNoPosition;
    return kInvalidCodePoint;
  }
  return decodeAt(bytes(text), text.size(), position);
}

// The inverse of the decoder, choosing the shortest form: one byte below 0x80, two below 0x800,
// else three, which is enough for 16 bits. U+00E4 becomes C3 A4, as 0xE4 >> 6 is 3 and its low six
// bits are 0x24.
void writeCodePoint(std::string& out, uint16_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

void writeCodePoint(std::ostream& out, uint16_t codePoint) {
  // Encoding into a string first hands the stream one complete character in a single insertion and
  // reuses the encoder above.
  std::string encoded;
  writeCodePoint(encoded, codePoint);
  out << encoded;
}

bool isValidUtf8(std::string_view text) {
  const unsigned char* data = bytes(text);
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t start = position;
    // The value alone is not proof of an error, because a longer sequence may decode to it as
    // well. An empty text is valid.
    if (decodeAt(data, text.size(), position) == kInvalidCodePoint &&
        position - start == 1) {
      return false;
    }
  }
  return true;
}

std::size_t utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t position = 0; position < text.size(); ++count) {
    if (decodeAt(bytes(text), text.size(), position) == kInvalidCodePoint) {
      // As soon as a code point decodes to kInvalidCodePoint, the answer is the size in bytes
      // instead. For 'a', C3, A4, C3 the result is 4, where countCodePoints would give 3.
      return text.size();
    }
  }
  return count;
}

// With more code points requested than present, the offset is the end of the text and all of it is
// rewritten. Malformed bytes in the range are replaced, not copied.
std::string utf8Left(std::string_view text, std::size_t n) {
  return rewrite(text, 0, offsetOfCodePoint(text, n));
}

std::string utf8Right(std::string_view text, std::size_t n) {
  const std::size_t count = countCodePoints(text);
  // Returning early keeps count - n from wrapping below zero. The text is copied byte for byte
  // here, so malformed bytes survive, while the rewriting below replaces them.
  if (n >= count) return std::string(text);
  // For "a\xC3\xA4\xC3\xB6" and n = 2 the count is 3, so one code point is skipped and the range
  // is bytes 1 to 5.
  return rewrite(text, offsetOfCodePoint(text, count - n), text.size());
}

std::string utf8DropFirst(std::string_view text, std::size_t n) {
  // Dropping at least as many code points as there are gives an empty range and so an empty text.
  return rewrite(text, offsetOfCodePoint(text, n), text.size());
}

std::string utf8DropLast(std::string_view text, std::size_t n) {
  const std::size_t count = countCodePoints(text);
  if (n >= count) return std::string();
  // Cuts at the same offset as utf8Right does for the same `n`, so the two results meet without a
  // gap or an overlap.
  return rewrite(text, 0, offsetOfCodePoint(text, count - n));
}

std::string utf8Reverse(std::string_view text) {
  // Units of a base code point and the combining characters behind it, in
  // text order.
  std::vector<std::vector<uint16_t>> units;
  for (std::size_t position = 0; position < text.size();) {
    const uint16_t codePoint = decodeAt(bytes(text), text.size(), position);
    // A combining character has to stay behind its base, or reversing would attach it to a
    // different letter: 'a', 'D', circumflex becomes 'D', circumflex, 'a'. At the start of the
    // text there is no base, so it opens a unit of its own; back() on an empty vector would be
    // undefined.
    if (isCombining(codePoint) && !units.empty()) {
      units.back().push_back(codePoint);
    } else {
      units.push_back({codePoint});
    }
  }
  std::string out;
  out.reserve(text.size());
  // Units are visited from last to first, but the code points inside a unit keep their order.
  for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
    for (uint16_t codePoint : *unit) writeCodePoint(out, codePoint);
  }
  return out;
}

// Returns a reference into the constant table, which stays valid for the whole run. Code points
// outside the repertoire give an empty row rather than an error, so callers test empty() before
// using the properties.
const CharacterInfo& lookupCharacter(uint16_t codePoint) {
  if (codePoint < kDirectRows) return kTable[codePoint];
  // Rows from 512 are sorted and end with the terminator, so a binary search
  // finds the row a linear scan would stop at.
  std::size_t low = kDirectRows;
  // The terminator is the upper limit and is not compared as a middle row. For a code point above
  // U+20AC, `low` climbs to it and stops.
  std::size_t high = kTableRows - 1;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    // Rows before `low` are smaller than the code point, and rows from `high` up to the terminator
    // are not. Both limits meet at the first row that is not smaller.
    if (kTable[middle].codePoint < codePoint) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // The row found may belong to the next larger character: U+0200 stops at row 512, which holds
  // U+0218, and so gets the terminator.
  return kTable[low].codePoint == codePoint ? kTable[low]
                                            : kTable[kTableRows - 1];
}

bool isInCharacterSet(std::string_view text, bool eightBitOnly) {
  // Needs no initial value, since the overload below sets it before anything else.
  std::size_t position;
  return isInCharacterSet(text, eightBitOnly, position);
}

bool isInCharacterSet(std::string_view text, bool eightBitOnly,
                      std::size_t& position) {
  // Set first, so that success and an empty text both leave kNoPosition behind.
  position = kNoPosition;
  const unsigned char* data = bytes(text);
  const std::size_t size = text.size();
  std::size_t offset = 0;
  if (eightBitOnly) {
    while (offset < size) {
      // The length test must come first, because the word test reads eight bytes. Printable ASCII
      // needs no decoding; a block with any other byte goes through the decoder one code point at
      // a time, and the shortcut is tried again after each.
      if (size - offset >= 8 && isPrintableAsciiWord(data + offset)) {
        offset += 8;
        continue;
      }
      const std::size_t start = offset;
      const uint16_t codePoint = decodeAt(data, size, offset);
      // kInvalidCodePoint is not in the table, so a malformed byte fails.
      if (!hasBit(kInEightBit, codePoint)) {
        // decodeAt has already moved `offset`, so the saved start is reported: the first byte of
        // the refused character.
        position = start;
        return false;
      }
    }
    return true;
  }
  // Stands for "no character before", so a combining character at the very start is refused.
  uint16_t predecessor = kInvalidCodePoint;
  while (offset < size) {
    if (size - offset >= 8 && isPrintableAsciiWord(data + offset)) {
      // The shortcut has to keep the predecessor up to date. In "1234567J" followed by a caron,
      // the 'J' is the last byte of the skipped block, and the caron would be refused without this
      // line.
      predecessor = data[offset + 7];
      offset += 8;
      continue;
    }
    const std::size_t start = offset;
    const uint16_t codePoint = decodeAt(data, size, offset);
    bool accepted;
    // Combining characters are judged by the letter before them, so they are handled ahead of the
    // bitmap, which knows single code points only.
    if (codePoint == kCombiningCircumflex) {
      accepted = takesCircumflex(predecessor);
    } else if (codePoint == kCombiningCaron) {
      // Just the capital needs the combination: the small letter with caron is the single
      // character U+01F0 in the repertoire.
      accepted = predecessor == 'J';
    } else {
      accepted = hasBit(kInRepertoire, codePoint);
      predecessor = codePoint;
    }
    if (!accepted) {
      position = start;
      return false;
    }
  }
  return true;
}

std::size_t findCharOutsideCharset(std::string_view text, bool allowTabLfCr) {
  const unsigned char* data = bytes(text);
  std::size_t offset = 0;
  while (offset < text.size()) {
    // TAB, LF and CR lie below 0x20, so a block containing one fails this test and reaches the
    // exemption below.
    if (text.size() - offset >= 8 && isPrintableAsciiWord(data + offset)) {
      offset += 8;
      continue;
    }
    const uint16_t codePoint = decodeAt(data, text.size(), offset);
    // These three have no 8-bit flag in the repertoire, so without the exemption the bitmap test
    // would refuse them.
    if (allowTabLfCr &&
        (codePoint == '\t' || codePoint == '\n' || codePoint == '\r')) {
      continue;
    }
    // `offset` already stands behind the refused character here. For 'a', 'b', C4, 80, where
    // U+0100 has no 8-bit flag, the result is 4, whereas isInCharacterSet reports 2.
    if (!hasBit(kInEightBit, codePoint)) return offset;
  }
  return kNoPosition;
}

std::string toUpper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t position = 0; position < text.size();) {
    const std::size_t start = position;
    const uint16_t codePoint = decodeAt(bytes(text), text.size(), position);
    if (codePoint == kInvalidCodePoint) {
      // Copies the original bytes, so malformed input passes through case conversion unchanged,
      // unlike in the substring functions, which encode kInvalidCodePoint instead.
      out.append(text.substr(start, position - start));
    } else if (codePoint == 0x01F0) {
      // U+01F0 has no case partner in the table; its capital is written as two code points, the
      // letter and a combining caron. toLower joins them again.
      out.push_back('J');
      writeCodePoint(out, kCombiningCaron);
    } else {
      // Letters without a partner, such as U+00DF, and characters of other subclasses are written
      // as they are.
      writeCodePoint(out, casePartner(codePoint, kSubclassLower));
    }
  }
  return out;
}

std::string toLower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Holds the code point written last, already in lower case, so that the caron rule covers both
  // 'J' and 'j' in the input.
  uint16_t predecessor = kInvalidCodePoint;
  for (std::size_t position = 0; position < text.size();) {
    const std::size_t start = position;
    const uint16_t codePoint = decodeAt(bytes(text), text.size(), position);
    if (codePoint == kInvalidCodePoint) {
      out.append(text.substr(start, position - start));
      // Bytes that did not decode separate a 'j' from a later caron, which is then written on its
      // own.
      predecessor = kInvalidCodePoint;
    } else if (codePoint == kCombiningCaron && predecessor == 'j') {
      // The 'j' went out in the previous step and is a single byte, so one pop_back removes it
      // before the combined character takes its place.
      out.pop_back();
      writeCodePoint(out, 0x01F0);
      // No longer 'j', so a second caron is not merged and does not remove a byte of the character
      // just written.
      predecessor = 0x01F0;
    } else {
      predecessor = casePartner(codePoint, kSubclassUpper);
      writeCodePoint(out, predecessor);
    }
  }
  return out;
}

}  // namespace kavo::util
