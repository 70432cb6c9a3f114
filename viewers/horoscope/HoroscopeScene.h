#pragma once
// Scene data of "DAVU_Horoscope": the sign picker, the reading panel and the loading panel.
namespace rt {
class Node;
}

void BuildHoroscopeScene(rt::Node& root);
