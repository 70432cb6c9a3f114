#pragma once
// Scene data of "DAVU_Webtoon": the header, the scrolled column of pages with its trigger
// zone, the page template and the chapter dialog.
namespace rt {
class Node;
}

void BuildWebtoonScene(rt::Node& root);
