#pragma once
// One row of the music quiz's results list: the title, the answer time, the points and the
// right or wrong mark.
#include <array>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

class MQuizItem : public rt::Component {
  public:
    // A mark: its disc colour and glyph.
    struct Mark {
        rt::Color color;
        std::string glyph;
    };

    rt::Text* _TXTSongName = nullptr;
    rt::Text* _TXTTime = nullptr;
    rt::Text* _TXTScore = nullptr;
    rt::Image* _CorrectionImage = nullptr;  // the mark's disc
    rt::Text* _CorrectionGlyph = nullptr;   // the mark's glyph, on the disc
    std::array<Mark, 2> _CRTSprite{};       // 0 a right answer, 1 a wrong one

    void ShowSetUp(const std::string& sName, bool itsCorrect, const std::string& sTime,
                   const std::string& sScore);
    bool ShowsCorrect() const { return showsCorrect_; }

  private:
    bool showsCorrect_ = false;
};
