#pragma once
// Puzzle game 6: each stage cuts a downloaded photo into a grid of pieces scattered in a tray;
// the player drags every piece onto the tile it was cut from. The grid grows with the stage.
// No lives: there are no mistakes. Coins buy another look at the whole photo.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/puzzle/PuzzleStageFrame.h"
#include "runtime/core/Math.h"
#include "runtime/render/Texture.h"

namespace rt {
class Image;
class Node;
class Text;
}  // namespace rt

class GameJigsawGridItem;
class GameJigsawPiece;

// What the Jigsaw scene's builder hands its controller.
struct JigsawSceneData : virtual PuzzleSceneData {
    std::shared_ptr<rt::Texture> _LoadedPhoto;
    std::vector<std::uint8_t> _LoadedPhotoBytes;  // the photo as downloaded, for the gallery
    std::vector<GameJigsawGridItem*> _UsingTILEs;
    std::vector<GameJigsawPiece*> _UsingPieces;
    float watchingDuration = 5;
    int bAmountHorizontal = 3, bAmountVertical = 3;
    int _PriceOfHelping = 50;
    Handed<rt::Node> _TableTile{this, "_TableTile"};
    Handed<rt::Node> _TablePiece{this, "_TablePiece"};
    Handed<rt::Node> _GRID_Frame{this, "_GRID_Frame"};
    Handed<rt::Node> _GRID_WatchCTN{this, "_GRID_WatchCTN"};
    Handed<rt::Node> _GRID_Loading{this, "_GRID_Loading"};
    Handed<rt::Node> _BTNHelp{this, "_BTNHelp"};
    Handed<rt::Image> _GRID_Photo{this, "_GRID_Photo"};
    Handed<rt::Image> _GRID_TimeProgress{this, "_GRID_TimeProgress"};
    std::array<rt::Color, 2> _GRID_ColorsForTile{};
    rt::Vec2 sizeOfATile{}, sizeOfGrid{};
    Handed<rt::Node> _PIE_CTN{this, "_PIE_CTN"};
    Handed<rt::Node> _PIE_Instruction{this, "_PIE_Instruction"};
    Handed<rt::Node> _PoolIdleCTN{this, "_PoolIdleCTN"};
    std::vector<rt::Node*> _PoolGridTile, _PoolPieces;
    Handed<rt::Text> _TxtLevel{this, "_TxtLevel"};
    Handed<rt::Image> _CPLPhoto{this, "_CPLPhoto"};  // the finished photo on the completion panel
    int _TestStageID = 0;
    Handed<rt::Node> _TestButton{this, "_TestButton"};
    std::string _NameTilePrefix = "TILE_", _NamePiecePrefix = "PIECE_";
};

class GameJigsawControl : public PuzzleStageFrame, public JigsawSceneData {
  public:
    static constexpr int kGameId = 6;
    static constexpr int kPoolSize = 24;  // the largest grid, 6 x 4
    static inline const std::string _PicFilePrefix = "JIG_";

    struct Grid {
        int columns, rows;
    };
    // 3 x 3 up to stage 4, 4 x 3 up to 14, 4 x 4 up to 29, 6 x 4 from 30.
    static Grid GridForStage(int stage);
    // "JIG_007.jpg"
    static std::string PhotoFile(int stage);
    // Where block (c, r) of a columns x rows grid of tiles sits, centred on its parent.
    static rt::Vec2 BlockPosition(rt::Vec2 sizeOfATile, int columns, int rows, int c, int r);

    GameJigsawControl();
    ~GameJigsawControl() override;

    void LoadANewLevel() override;
    rt::Routine LoadThePhoto();
    void HideAllPoolItems();
    rt::Routine ProcessLoadedTexture();
    void ABlockForTable(rt::Node& poolOBJ, rt::Node& nParent, int myOrderX, int myOrderY);
    rt::Routine RunWatchPhoto();
    void ClickHelp();
    void MorePieceSticked();
    rt::Routine RunShowGameOver();
    void ClickSavePhoto();
    void SaveImageCallback(const std::string& error);
    void ClickLoadTestStage();

    // The stage is being played: pieces can be moved, help can be bought.
    bool IsPlaying() const { return playing_; }
    bool IsWatching() const { return watching_; }

  protected:
    int StageCount() const override;
    void InitThings() override;
    void RestartPhotoDownload() override;
    void BoughtHelp() override;

  private:
    void StartPhotoDownload();
    rt::RoutineId photo_;
    bool playing_ = false;
    bool watching_ = false;
};
