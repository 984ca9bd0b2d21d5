// The update notice: its fields, the number rule and the offer decision
// against version 1.2.0.43 (packed halves 65538 and 43).
#include "services/UpdateNotice.h"

#include <gtest/gtest.h>

#include <climits>
#include <span>

namespace marnova {
namespace {

constexpr std::int32_t kMS = 65538, kLS = 43;
const QString kA = "http://dl.marnova.example/setup.exe";

TEST(UpdateNotice, OfferDecisions) {
  struct Case {
    QString notice;
    bool offered;
    QString address;  // when offered
  };
  const Case cases[] = {
      {"1 44 " + kA, true, kA},
      {"2 43 " + kA, false, {}},
      {"1 05 " + kA, false, {}},
      {"9 99", true, ""},
      {"1 4", false, {}},
      {"12", false, {}},
      {"a 44 " + kA, false, {}},
      {"1 4x " + kA, false, {}},
      {"1 $F " + kA, false, {}},
      {"1-50 " + kA, true, kA},
      {"\r\n\r\n  1 44 " + kA + "\r\n\r\n", true, kA},  // outer blank lines trimmed
      {"\t1 44 " + kA + "\x01\x1f", true, kA},
      {"1 +9", false, {}},
      {"1 x2C " + kA, false, {}},  // minor "x2" is 2
      {"1 -1 " + kA, false, {}},
      {"", false, {}},
      {"   ", false, {}},
      {"1 44", true, ""},
      {"1 44 ", true, ""},
      {"1 44 x", true, ""},                                     // short address: no web address
      {"1 44 file:///etc/passwd", true, ""},                    // never a local file
      {"1 44 /usr/bin/xterm", true, ""},                        // nor a program
      {"1 44 " + kA + "\r\nmore text", true, ""},               // further lines spoil the address
      {"1 44 " + kA + QStringLiteral("\u2028more"), true, ""},  // so do Unicode line separators
      {"1 44 " + kA + QStringLiteral("\u00a0x"), true, ""},     // and blanks
      {"1 44 " + kA + QStringLiteral("\u0085"), true, ""},      // and controls
      {"1 44 https://marnova.example/", true, "https://marnova.example/"},
      {"1 44 HTTP://MARNOVA.EXAMPLE/", true, "HTTP://MARNOVA.EXAMPLE/"},
      // A UTF-8 dash read by bytes.
      {QString::fromUtf16(u"1\u00e2\u0080\u009444 ") + kA, false, {}},
      // User information before the host would make the link lie about its site.
      {"1 44 http://www.marnova.example@evil.example/setup.exe", true, ""},
      {"1 44 http://user:password@127.0.0.1:8080/x", true, ""},
      {"1 44 https://@evil.example/", true, ""},
      {"1 44 http://evil.example/setup.exe?from=a@b", true,
       "http://evil.example/setup.exe?from=a@b"},  // an @ past the host is no user
      {"1 44 " + kA + QString::fromUtf16(u"?caff\u00e8"), true,
       kA + QString::fromUtf16(u"?caff\u00e8")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice.toStdString());
    const std::optional<QString> offer = EvaluateUpdateNotice(c.notice, kMS, kLS);
    ASSERT_EQ(offer.has_value(), c.offered);
    if (offer) {
      EXPECT_EQ(*offer, c.address);
    }
  }
}

TEST(UpdateNotice, FieldsAreTakenByPosition) {
  const auto notice = ParseUpdateNotice("  7?12?rest of it\nsecond line\r\n");
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->Major, 7);
  EXPECT_EQ(notice->Minor, 12);
  EXPECT_EQ(notice->Address, "rest of it\nsecond line");
  const auto three = ParseUpdateNotice("1 4");
  ASSERT_TRUE(three.has_value());
  EXPECT_EQ(three->Minor, 4);
  EXPECT_EQ(three->Address, "");
  EXPECT_FALSE(ParseUpdateNotice("1  ").has_value());  // trimmed to one character
}

// Comparisons are signed: a negative number never beats the version.
TEST(UpdateNotice, ComparisonsAreSigned) {
  EXPECT_FALSE(EvaluateUpdateNotice("1 44", kMS, 44).has_value());
  EXPECT_TRUE(EvaluateUpdateNotice("1 44", kMS, -5).has_value());
  EXPECT_TRUE(EvaluateUpdateNotice("1 00", 0, kLS).has_value());
  EXPECT_FALSE(EvaluateUpdateNotice("1 -9", kMS, -8).has_value());
  EXPECT_TRUE(EvaluateUpdateNotice("1 -7", kMS, -8).has_value());
}

TEST(UpdateNotice, NumberRule) {
  struct Case {
    const char* field;
    std::optional<std::int32_t> value;
  };
  const std::nullopt_t none = std::nullopt;
  const Case shortFields[] = {
      {"7", 7},     {"07", 7},    {" 7", 7},    {"  +7", 7},  {"-7", -7},    {"$F", 15},
      {"xF", 15},   {"Xa", 10},   {"0x1F", 31}, {"0X1f", 31}, {"-$10", -16}, {"+x10", 16},
      {"", none},   {" ", none},  {"-", none},  {"$", none},  {"0x", none},  {"x", none},
      {"4x", none}, {"7 ", none}, {"a", none},  {"$G", none}, {"1.0", none}, {"$ F", none},
  };
  const Case limits[] = {
      {"2147483647", INT_MAX}, {"2147483648", none}, {"-2147483648", INT_MIN},
      {"-2147483649", none},   {"$FFFFFFFF", -1},    {"$100000000", none},
      {"$00000000FF", 255},
  };
  for (std::span<const Case> cases :
       {std::span<const Case>(shortFields), std::span<const Case>(limits)})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.field);
      EXPECT_EQ(ParseNoticeNumber(c.field), c.value);
    }
}

}  // namespace
}  // namespace marnova
