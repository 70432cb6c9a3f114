/*
 * Checks the two feed parsers, RSS to items and a JSON array to string maps, with good and broken
 * text. Both report malformed input as an empty list, so the tests look at sizes first and then at
 * fields.
 */
#include <gtest/gtest.h>

#include "runtime/net/Feeds.h"

namespace {

TEST(FeedsTest, ReadsRssItemsInOrder) {
    // Two rss elements follow one another. The first holds no items, and the parser must still
    // reach those of the second.
    const char* feed = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0"><channel><title>ignored</title></channel></rss>
<rss version="2.0">
  <channel>
    <title>News</title>
    <item>
      <title>First item</title>
      <link>https://example.invalid/1</link>
      <description><![CDATA[<img src="https://example.invalid/a.jpg" class="x"> text]]></description>
      <pubDate>Mon, 01 Jan 2024 10:00:00 GMT</pubDate>
    </item>
    <item><title>Second &amp; last</title><link>https://example.invalid/2</link></item>
  </channel>
</rss>)";
    auto items = rt::ParseRss(feed);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].title, "First item");
    EXPECT_EQ(items[0].link, "https://example.invalid/1");
    // CDATA comes through as raw markup, while the entity in the second title is decoded to "&".
    EXPECT_EQ(items[0].description, R"(<img src="https://example.invalid/a.jpg" class="x"> text)");
    EXPECT_EQ(items[0].pubDate, "Mon, 01 Jan 2024 10:00:00 GMT");
    EXPECT_EQ(items[1].title, "Second & last");
    EXPECT_EQ(items[1].description, "");
}

TEST(FeedsTest, MalformedRssGivesNothing) {
    // Well-formed text with the wrong structure counts as malformed too, such as an item outside a
    // channel.
    for (const char* text :
         {"", "not xml at all", "<rss><channel><item><title>x</item></rss>",
          "<feed><entry/></feed>", "<rss><item><title>no channel</title></item></rss>"}) {
        EXPECT_TRUE(rt::ParseRss(text).empty()) << text;
    }
}

TEST(FeedsTest, ReadsJsonObjectsKeepingStringMembers) {
    auto list = rt::ParseJsonObjectArray(
        R"([{"AdCode":"A1","ImageLink":"https://example.invalid/p.png","Order":3,"Extra":null},
            "not an object",
            {"AdCode":"B2","Nested":{"x":"y"}}])");
    // The entry that is no object stays as an empty map, so positions match the source array.
    // Numbers, nulls and nested objects are left out of the maps.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (std::map<std::string, std::string>{
                           {"AdCode", "A1"}, {"ImageLink", "https://example.invalid/p.png"}}));
    EXPECT_TRUE(list[1].empty());
    EXPECT_EQ(list[2], (std::map<std::string, std::string>{{"AdCode", "B2"}}));
}

TEST(FeedsTest, MalformedJsonGivesNothing) {
    // The last text holds bytes that are not valid UTF-8; one bad string rejects the whole array.
    for (const char* text :
         {"", "[", "{\"AdCode\":\"A1\"}", "[{\"a\":\"b\"},]", "\"text\"", "[\"\xff\xfe\"]"}) {
        EXPECT_TRUE(rt::ParseJsonObjectArray(text).empty()) << text;
    }
}

}  // namespace
