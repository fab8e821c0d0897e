/*
 * Checks percent-encoding, normalizing, splitting and building of URIs. Normalizing is held to
 * exact output, so the tables fix both what is rewritten and what must stay as given. Addresses
 * that cannot be split into valid parts throw FormatError.
 */
#include "platform/text/uri_text.h"

#include <gtest/gtest.h>

#include "platform/text/format_error.h"

namespace platform {
namespace {

TEST(UriText, EncodeComponentKeepsOnlyTheUnreservedMarks) {
  EXPECT_EQ(encodeUriComponent("Add Your Subject"), "Add%20Your%20Subject");
  // Characters beyond ASCII are escaped per UTF-8 byte, so the accented letter becomes two
  // escapes.
  EXPECT_EQ(encodeUriComponent("a+b&c=d/é?#"), "a%2Bb%26c%3Dd%2F%C3%A9%3F%23");
  EXPECT_EQ(encodeUriComponent("-_.!~*'()"), "-_.!~*'()");
}

struct NormalCase {
  const char* text;
  const char* expected;
};
// Failures name the address, not the case's bytes.
void PrintTo(const NormalCase& c, std::ostream* out) { *out << c.text; }

class UriNormalForm : public ::testing::TestWithParam<NormalCase> {};

TEST_P(UriNormalForm, IsWrittenBack) { EXPECT_EQ(normalizeUri(GetParam().text), GetParam().expected); }

// Scheme and host become lower case, a scheme's default port is dropped and dot segments are
// resolved: /a/./b/../c gives /a/c. An escape is undone where the character needs none (%7e to ~),
// but %2f stays escaped, in upper case, because a bare slash would split the path. A percent sign
// without two hex digits is itself escaped. Without a scheme, the whole address is treated as a
// path.
INSTANTIATE_TEST_SUITE_P(
    Cases, UriNormalForm,
    ::testing::Values(NormalCase{"https://example.com/a?b=c#d", "https://example.com/a?b=c#d"},
                      NormalCase{"HTTPS://Example.COM:443/a/./b/../c?q=a b#x y", "https://example.com/a/c?q=a%20b#x%20y"},
                      NormalCase{"http://x.com:80", "http://x.com"}, NormalCase{"http://x.com:8080/", "http://x.com:8080/"},
                      NormalCase{"https://wa.me/+91 98765", "https://wa.me/+91%2098765"},
                      NormalCase{"https://x.com/%7e%2f%zz", "https://x.com/~%2F%25zz"},
                      NormalCase{"https://x.com/ünï", "https://x.com/%C3%BCn%C3%AF"},
                      NormalCase{"mailto:a.b@c.com?subject=Hi%20there", "mailto:a.b@c.com?subject=Hi%20there"},
                      NormalCase{"tel:+91 98765", "tel:+91%2098765"}, NormalCase{"https://u:p@[::1]:99/", "https://u:p@[::1]:99/"},
                      NormalCase{"www.example.com/a b", "www.example.com/a%20b"}, NormalCase{"https://x.com?", "https://x.com?"}),
    [](const ::testing::TestParamInfo<NormalCase>& info) { return std::to_string(info.index); });

TEST(UriText, UnparsableAddressesAreFormatErrors) {
  // In turn: a space in the scheme, an empty scheme, a scheme starting with a digit, a port that
  // is no number, an unclosed bracket and a bracketed host that is no IPv6 address.
  for (const char* text : {"ht tp://x.com", ":x", "1http://x.com", "http://x.com:abc/", "http://[::1/", "http://[zz]/"})
    EXPECT_THROW(normalizeUri(text), FormatError) << text;
}

TEST(UriText, PartsAreSeparated) {
  const auto parts = parseUri("https://user@Host.com:8443/p/q?x=1#top");
  EXPECT_EQ(parts.scheme, "https");
  EXPECT_EQ(parts.authority, "user@host.com:8443");
  EXPECT_EQ(parts.path, "/p/q");
  EXPECT_EQ(parts.query, "x=1");
  EXPECT_EQ(parts.fragment, "top");
  // Without "//" the authority is absent, which is distinct from an empty one.
  EXPECT_FALSE(parseUri("tel:123").authority);
}

TEST(UriText, BuildEncodesWhatThePartMayNotHold) {
  EXPECT_EQ(buildUri("tel", "+91 98765"), "tel:+91%2098765");
  // A "?" in a mail address cannot add query fields of its own.
  EXPECT_EQ(buildUri("mailto", "a@b.com?cc=x", "subject=Hi"), "mailto:a@b.com%3Fcc=x?subject=Hi");
}

}  // namespace
}  // namespace platform
