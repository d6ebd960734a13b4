/*
 * Checks how a content type is chosen from a file's bytes and its path. One table of rows goes
 * through quorlin::choose_content_type, and many rows pair bytes with a path that points to
 * another type, so the result shows which of the two won. The three outcomes are a known
 * signature, a known extension, and text/html when neither applies.
 */
#include "contentType.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace std::string_literals;

struct Case {
    // Held as std::string because some rows contain zero bytes. A row with one needs the s suffix
    // on its literal, or the text would end at the first zero.
    std::string bytes;
    const char* path;
    const char* type;
};

TEST(ChooseContentType, SignatureFirstThenExtensionThenHtml) {
    const std::string png = "\x89PNG\r\n\x1a\n"s;
    // The ftyp literals are split in two because an f right after \x18 would be read as a further
    // hex digit.
    const Case cases[] = {
        {"\0asm\x01\0\0\0"s, "a.wasm", "application/wasm"},
        {png, "favicon.ico", "image/png"},
        {"\0\0\0\x18"
         "ftypisom"s,
         "sounds/x.mp3", "video/mp4"},
        {"\0\0\0\x18"
         "ftypM4A "s,
         "sounds/x.mp3", "text/html"},
        {"\x1a\x45\xdf\xa3\x9f\x42\x82\x84webm"s, "a.webm", "video/webm"},
        {"\x1a\x45\xdf\xa3\x9f\x42\x82\x88matroska"s, "a.mkv", "text/html"},
        {"ID3\x04"s, "a.mp3", "audio/mpeg"},
        {"\xff\xfb\x90"s, "a.mp3", "audio/mpeg"},
        {"wOF2\0\x01\0\0"s, "a.woff2", "application/font-woff"},
        {"\x1f\x8b\x08\0"s, "index.html.gz", "application/gzip"},
        {"<!DOCTYPE html>", "index.html", "text/html"},
        {" \n<html lang=en>", "x.txt", "text/html"},
        {"<a href=x>", "a.js", "text/html"},
        {"<!--\nnote -->", "sameorigin.html", "text/html"},
        {"<!--\nnote -->", "sameorigin", "text/html"},
        {"\xef\xbb\xbf<?xml version", "browserconfig.xml", "text/xml"},
        {"<?XML", "b.xml", "text/xml"},
        {"<htmlx>", "a.css", "text/css"},
        {"let a;", "a.js", "text/javascript"},
        {"let a;", "a.mjs", "text/javascript"},
        {"let a;", "a.JS", "text/html"},
        {"{}", "version.json", "application/json"},
        {"{}", "a.jsonld", "application/ld+json"},
        {"x", "a.ts", "text/html"},
        {"x", "a.riv", "text/html"},
        {"x", "robots.txt", "text/plain"},
        {"x", "a.csv", "text/csv"},
        {"x", "a.bin", "application/octet-stream"},
        {"x", "a.ico", "image/vnd.microsoft.icon"},
        {"x", "a.rtf", "application/rtf"},
        {"x", "a.styl", "text/css"},
        {"x", "index.html.br", "text/html"},
        {"x", "trade", "text/html"},
        {"x", "css", "text/css"},  // no dot: the whole path is the extension
        // A ".svg" path skips the signatures entirely.
        {"<!DOCTYPE html>", "missing.svg", "image/svg+xml"},
        {png, "icon.svg", "image/svg+xml"},
        {"<!DOCTYPE html>", "missing.SVG", "text/html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quorlin::choose_content_type(c.bytes, c.path), c.type) << c.path << " " << c.bytes;
}

}  // namespace
