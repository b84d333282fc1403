// The one-file page: the sprite and its look written into the viewer page.
#include <gtest/gtest.h>

#include <string>

#include "export/html_page.h"

namespace {

const std::string kPage = "<p>viewer</p>\n<!--@EMBEDDED_SPRITE@-->\n<script>run()</script>";

TEST(HtmlPage, Base64PadsEachEnding) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\xfd", "//79"},
    };
    // The last case has bytes above 0x7F: ff fe fd splits into the six-bit values 63, 63, 59 and
    // 61, giving //79, which would fail if bytes were sign-extended.
    for (const auto& c : cases)
        EXPECT_EQ(Base64(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.text)
            << c.bytes;
}

TEST(HtmlPage, SpriteGoesWhereThePageTakesIt) {
    HtmlSprite sprite;
    sprite.name = "walk.tyx";
    sprite.bytes = {'T', 'Y', 'X'};
    // 0xC05020 is 12603424 in decimal, the form the page's colour list takes; the seven colours
    // left unset come out as 0.
    sprite.colors[0] = 0xC05020;
    sprite.view = 2;
    sprite.zoom = 3;
    const std::string html = HtmlWithSprite(kPage, sprite);
    EXPECT_EQ(html, "<p>viewer</p>\n<script>window.TYX_EMBEDDED = {name: \"walk.tyx\", view: 2, "
                    "zoom: 3, colors: [12603424,0,0,0,0,0,0,0], data: \"VFlY\"};</script>\n"
                    "<script>run()</script>");
}

TEST(HtmlPage, NameCannotEndTheScript) {
    HtmlSprite sprite;
    sprite.name = "a\"</script><b>\\\n.tyx";
    const std::string html = HtmlWithSprite(kPage, sprite);
    EXPECT_NE(html.find(R"(name: "a\"\u003c/script>\u003cb>\\\u000a.tyx")"), std::string::npos)
        << html;
    EXPECT_EQ(html.find("</script><b>"), std::string::npos);
}

TEST(HtmlPage, PageWithoutItsMarkGivesNothing) {
    EXPECT_EQ(HtmlWithSprite("<p>another page</p>", HtmlSprite{}), "");
}

} // namespace
