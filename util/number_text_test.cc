#include "util/number_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace kavo::util {
namespace {

std::string viaVaList(int count, ...) {
  std::va_list args;
  va_start(args, count);
  std::string text = toString(args);
  va_end(args);
  return text;
}

// A locale that groups digits and writes a decimal comma, to show that the
// conversions ignore the global locale.
struct GermanNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class GlobalLocaleGuard {
 public:
  explicit GlobalLocaleGuard(const std::locale& locale)
      : previous_(std::locale::global(locale)) {}
  ~GlobalLocaleGuard() { std::locale::global(previous_); }

 private:
  std::locale previous_;
};

TEST(ToStringTest, Integers) {
  EXPECT_EQ(toString(-1), "-1");
  EXPECT_EQ(toString(static_cast<short>(-32768)), "-32768");
  EXPECT_EQ(toString(static_cast<unsigned short>(65535)), "65535");
  EXPECT_EQ(toString(std::numeric_limits<int32_t>::min()), "-2147483648");
  EXPECT_EQ(toString(std::numeric_limits<uint32_t>::max()), "4294967295");
  EXPECT_EQ(toString(-5L), "-5");
  EXPECT_EQ(toString(7UL), "7");
  EXPECT_EQ(toString(std::numeric_limits<long long>::min()),
            "-9223372036854775808");
  EXPECT_EQ(toString(std::numeric_limits<unsigned long long>::max()),
            "18446744073709551615");
  EXPECT_EQ(viaVaList(1, -42), "-42");
}

TEST(ToStringTest, BoolAndFloatingPoint) {
  EXPECT_EQ(toString(true), "true");
  EXPECT_EQ(toString(false), "false");
  EXPECT_EQ(toString(1.5f), "1,5");
  EXPECT_EQ(toString(3.14159f), "3,142");
  EXPECT_EQ(toString(1234567.0f), "1,235e+06");
  EXPECT_EQ(toString(0.1), "0,1");
  EXPECT_EQ(toString(2.0 / 3.0), "0,6666666666667");
  EXPECT_EQ(toString(-1234567.25), "-1234567,25");
  EXPECT_EQ(toString(2.5, 2), "2,50");
  EXPECT_EQ(toString(-0.125, 1), "-0,1");
  EXPECT_EQ(toString(3.7, 0), "4");
  EXPECT_EQ(toString(3.7, -2), "4");
}

TEST(ToStringTest, IgnoresGlobalLocale) {
  GlobalLocaleGuard guard(std::locale(std::locale::classic(), new GermanNumbers));
  EXPECT_EQ(toString(1234567), "1234567");
  EXPECT_EQ(toString(1234.5), "1234,5");
  EXPECT_EQ(toInt("1234"), 1234);
  EXPECT_THAT([&] { toInt("1.234"); }, ::testing::Throws<std::bad_cast>());
}

TEST(ToIntTest, Accepted) {
  struct Case {
    const char* text;
    int32_t want;
  };
  const Case cases[] = {
      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"+5", 5},                  {"007", 7},
      {"-0", 0},                  {"0", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toInt(c.text), c.want) << c.text;
    EXPECT_EQ(toLong(c.text), c.want) << c.text;
    EXPECT_EQ(toInt(c.text, 99), c.want) << c.text;
  }
}

TEST(ToIntTest, RefusedWithBadCast) {
  const char* const cases[] = {
      "2147483648", "-2147483649", " 5", "5 ", "", "+", "-", "1.0", "1,0",
      "0x10",       "abc",         "++5", "+-5", "5a", "99999999999999999999",
  };
  for (const char* text : cases) {
    EXPECT_THAT([&] { toInt(text); }, ::testing::Throws<std::bad_cast>())
        << '"' << text << '"';
    EXPECT_THAT([&] { toLong(text); }, ::testing::Throws<std::bad_cast>())
        << '"' << text << '"';
    EXPECT_EQ(toInt(text, 3), 3) << '"' << text << '"';
  }
  // A text with an embedded NUL is not cut short.
  EXPECT_THAT(
      [&] {
        toInt(
            std::string("12\0"
                        "3",
                        4));
      },
      ::testing::Throws<std::bad_cast>());
}

TEST(ToUIntTest, Cases) {
  EXPECT_EQ(toUInt("4294967295"), 4294967295u);
  EXPECT_EQ(toUInt("+7"), 7u);
  EXPECT_EQ(toUInt("0"), 0u);
  for (const char* text : {"-0", " -1", "-1", "4294967296", "", "+", " 7"}) {
    EXPECT_THAT([&] { toUInt(text); }, ::testing::Throws<std::bad_cast>())
        << '"' << text << '"';
  }
}

TEST(ToBoolTest, Cases) {
  for (const char* text : {"true", "YES", "JA", "Ok", "1"}) {
    EXPECT_TRUE(toBool(text)) << text;
    EXPECT_TRUE(toBool(text, false)) << text;
  }
  for (const char* text : {"False", "no", "Nein", "0"}) {
    EXPECT_FALSE(toBool(text)) << text;
    EXPECT_FALSE(toBool(text, true)) << text;
  }
  for (const char* text : {"2", "", " ja", "wahr"}) {
    EXPECT_THAT([&] { toBool(text); }, ::testing::Throws<std::bad_cast>())
        << text;
    EXPECT_TRUE(toBool(text, true)) << text;
    EXPECT_FALSE(toBool(text, false)) << text;
  }
}

struct TextCase {
  const char* text;
  const char* want;
};

TEST(NormalizeNumberTest, Cases) {
  const TextCase cases[] = {
      {"  -007,5", "-7,5"}, {"000", "0"},   {"0,50", "0,50"}, {"+12", "12"},
      {",5", ",5"},         {"-", "-0"},    {"-0", "-0"},     {"", "0"},
      {"abc", "abc"},       {"00,5", "0,5"}, {" 12 \r\n", "12"},
      {"- 05", "-5"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(normalizeNumber(c.text), c.want) << '"' << c.text << '"';
  }
}

TEST(FormatThousandsTest, Cases) {
  const TextCase cases[] = {
      {"1234567,89", "1.234.567,89"},
      {"-1234", "-1.234"},
      {"+1234", "+1.234"},
      {"123", "123"},
      {"12,3456", "12,3456"},
      {"1234,5678,9", "123.4,5.678,9"},
      {"123456", "123.456"},
      {"-", "-"},
      {"1234,", "1.234,"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(formatThousands(c.text), c.want) << c.text;
  }
  EXPECT_THAT([&] { formatThousands(""); },
              ::testing::Throws<std::out_of_range>());
}

TEST(IsDigitsTest, AsciiDigitsOnlyAndNotEmpty) {
  struct Case {
    const char* text;
    bool want;
  };
  const Case cases[] = {
      {"0123456789", true}, {"7", true},       {"", false},
      {"+1", false},        {"-1", false},     {" 1", false},
      {"1 ", false},        {"1,0", false},    {"12a", false},
      {"/", false},         {":", false},
      // Arabic-Indic and fullwidth digit one.
      {"Ù¡", false},  {"ï¼", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isDigits(c.text), c.want) << '"' << c.text << '"';
  }
}

TEST(IsIntegerTest, Cases) {
  struct Case {
    const char* text;
    bool want;
  };
  const Case cases[] = {
      {" +12 ", true}, {"- 7", true},  {"007", true}, {"-", false},
      {"1,5", false},  {"", false},    {"1 2", false}, {"+-1", false},
      {"\xD0\x99", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isInteger(c.text), c.want) << '"' << c.text << '"';
  }
}

TEST(ZeroPadTest, WidthTwo) {
  const TextCase cases[] = {
      {"7", "07"}, {"-7", "-07"}, {"+7", "07"}, {"", "00"}, {"123", "123"},
      {" 5 ", "05"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(zeroPad(c.text, 2), c.want) << '"' << c.text << '"';
  }
}

TEST(PadLeftTest, Cases) {
  EXPECT_EQ(padLeft("ab", 4, '*'), "**ab");
  EXPECT_EQ(padLeft("abcdef", 4, '*'), "abcdef");
  EXPECT_EQ(padLeft("\xC3\xA4", 2, '*'), "*\xC3\xA4");
  EXPECT_EQ(padLeft("x", 3, 0x20AC), "\xE2\x82\xAC\xE2\x82\xAC" "x");
  EXPECT_EQ(padLeft("", 0, '*'), "");
}

}  // namespace
}  // namespace kavo::util
