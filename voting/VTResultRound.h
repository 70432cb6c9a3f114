#pragma once
// The result screen's bracket: one block per round with its matches, each match showing both
// entrants with the winner at full opacity and the other faded.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/render/Texture.h"

namespace rt {
class FadeGroup;
class Image;
class Node;
class Text;
}  // namespace rt

class VTResultMatch : public rt::Component {
  public:
    rt::Node* _CTNMusic = nullptr;
    rt::Node* _CTNVideo = nullptr;
    rt::Node* _CTNPhoto = nullptr;
    std::array<rt::Text*, 2> _SongName{};
    std::array<rt::FadeGroup*, 2> _SongCanvas{}, _MVCanvas{}, _PhotoCanvas{};
    std::array<rt::Image*, 2> _MVThumbnail{}, _PhotoThumbnails{};
    rt::Node* myRECT = nullptr;

    static constexpr float kSongRowHeight = 80, kPictureRowHeight = 150;
    static constexpr float kLoserAlpha = 0.3f;
    void CheckContainer(int mType, int wonORder);
};

class VTResultRound : public rt::Component {
  public:
    rt::Text* myRoundName = nullptr;
    rt::Node* myMatchContainer = nullptr;
    std::function<VTResultMatch&(rt::Node& parent)> _PRFMatchItem;

    static constexpr float kTitleHeight = 60;
    void InstiAMatch(int mType, int theWinnderOrder, const std::array<std::string, 2>& sNames,
                     const std::array<std::shared_ptr<rt::Texture>, 2>& thumbnails);
    void RectUpdate();
};
