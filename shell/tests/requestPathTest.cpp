/*
 * Checks by tables of input and expected output how file keys are normalised, how a request target
 * is reduced to a path and to the path used for lookup, and how invalid UTF-8 is replaced. The
 * expectations are non-fatal, so one wrong row does not hide the rows after it.
 */
#include "fileKey.h"
#include "requestPath.h"
#include "utf8Lossy.h"

#include <gtest/gtest.h>

namespace {

TEST(MakeFileKey, NormalisesSeparatorsAndDotSegments) {
    // Empty and "." segments drop out and backslashes count as separators, but ".." is kept as an
    // ordinary segment: "a/../b" becomes "/a/../b", not "/b".
    const std::pair<const char*, const char*> cases[] = {
        {"assets//a.js", "/assets/a.js"},
        {"./assets/a.js", "/assets/a.js"},
        {"assets\\a.js", "/assets/a.js"},
        {"assets/a.js/", "/assets/a.js"},
        {"", "/"},
        {"/", "/"},
        {"a/../b", "/a/../b"},
        {"../index.html", "/../index.html"},
        {"./.", "/"},
        {"\\\\x\\", "/x"},
        {".well-known/x", "/.well-known/x"},
    };
    for (auto [text, key] : cases) EXPECT_EQ(quorlin::make_file_key(text), key) << text;
}

TEST(TargetPath, TakesThePathComponentOfAUriReference) {
    // Percent escapes stay undecoded at this step. An absolute URI without a path gives "/", while
    // a bare query gives an empty path.
    const std::pair<const char*, const char*> cases[] = {
        {"/version.json?x=1#top", "/version.json"},
        {"/a/b", "/a/b"},
        {"http://localhost:1430", "/"},
        {"http://localhost:1430/trade?x", "/trade"},
        {"?only=query", ""},
        {"*", "*"},
        {"/a%2Fb", "/a%2Fb"},
        {"//assets/a.js", "//assets/a.js"},
        // Not URI references: taken whole, query included.
        {"/a\\b?q", "/a\\b?q"},
        {"/bad%zz?q", "/bad%zz?q"},
        {"/x y", "/x y"},
        {"/caf\xc3\xa9", "/caf\xc3\xa9"},
    };
    for (auto [target, path] : cases) EXPECT_EQ(quorlin::targetPath(target), path) << target;
}

TEST(RequestFilePath, DecodesAndTrimsAsTheLookupNeeds) {
    // Incomplete escapes such as "%4" stay as literal text, and a decoded byte that is not UTF-8
    // becomes U+FFFD. Only "/" and the empty target turn into index.html here; "//" is trimmed to
    // nothing and stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"/", "index.html"},
        {"", "index.html"},
        {"/trade/", "trade"},
        {"/assets%2Fa.js", "assets/a.js"},
        {"/assets%5ca.js", "assets\\a.js"},
        {"/%41%42", "AB"},
        {"/100%", "100%"},
        {"/%4", "%4"},
        {"//", ""},  // one trailing slash, then one leading slash
        {"//assets//a.js", "/assets//a.js"},
        {"/%ff", "\xEF\xBF\xBD"},
    };
    for (auto [target, p] : cases) EXPECT_EQ(quorlin::requestFilePath(target), p) << target;
}

TEST(Utf8Lossy, ReplacesEachMaximalInvalidSubpart) {
    // EF BF BD is U+FFFD in UTF-8. E2 82 is a valid start of a three-byte sequence and gets one
    // replacement, whereas A0 may not follow ED, so each byte of ED A0 80 gets its own.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"\xc3\xa9", "\xc3\xa9"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"a\xffz", "a\xEF\xBF\xBDz"},
        {"\xe2\x82", "\xEF\xBF\xBD"},  // truncated sequence: one replacement
        {"\xe2\x82z", "\xEF\xBF\xBDz"},
        {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        // Past the eight-byte ASCII steps, and a sequence cut by the end after them.
        {"<!DOCTYPE html>\xc3\xa9<p>\xff</p>", "<!DOCTYPE html>\xc3\xa9<p>\xEF\xBF\xBD</p>"},
        {"0123456789abcdef\xf0\x9f\x98", "0123456789abcdef\xEF\xBF\xBD"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(quorlin::utf8Lossy(in), out);
        EXPECT_EQ(quorlin::utf8Lossy(std::string(in)), out);  // the buffer-keeping form agrees
    }
}

}  // namespace
