/*
 * Runs a jigsaw stage: fetches one photo, cuts it into a grid and lets the player put the pieces
 * back. LoadANewLevel clears the table and starts LoadThePhoto, which hands over to
 * ProcessLoadedTexture to lay out tiles and shuffled pieces taken from pools made once by the
 * scene builder. MorePieceSticked compares the tiles with their pieces and starts RunShowGameOver
 * when they agree. Two flags guard this: playing_ is set from the finished layout until the stage
 * is solved, and watching_ is set while the whole photo is shown.
 */
#include "games/puzzle/jigsaw/GameJigsawControl.h"

#include "app/NodeRef.h"
#include "app/PlatformCalls.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "games/frame/GameOverlay.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/PuzzlePhoto.h"
#include "games/puzzle/PuzzleTerms.h"
#include "games/puzzle/jigsaw/GameJigsawGridItem.h"
#include "games/puzzle/jigsaw/GameJigsawPiece.h"
#include "runtime/core/Node.h"
#include "runtime/platform/GalleryService.h"
#include "runtime/platform/Platform.h"
#include "runtime/render/SpriteGrid.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// The tray is the grid spread out by 2 %, so the pieces lie apart from each other.
constexpr float kTraySpread = 1.02f;
}  // namespace

// Gives 9 pieces for stages 0 to 4, 12 for 5 to 14, 16 for 15 to 29 and 24 from 30 on. Both pools
// must hold at least as many nodes as the largest grid, 24, because ProcessLoadedTexture indexes
// them without a check.
GameJigsawControl::Grid GameJigsawControl::GridForStage(int stage) {
    if (stage < 5) return {3, 3};
    if (stage < 15) return {4, 3};
    if (stage < 30) return {4, 4};
    return {6, 4};
}

// Built from the zero-based stage, so the stage labelled "LEVEL 1" uses number 0.
std::string GameJigsawControl::PhotoFile(int stage) {
    return _PicFilePrefix + MyUtilities::StringFromANumber(stage, 3) + MyConstant::_ExtensionJPG;
}

// The centre of a cell measured from the centre of the grid. With tiles 100 wide and 4 columns, c
// = 0 gives 100 * (0 - 2 + 0.5) = -150 and c = 3 gives 150.
rt::Vec2 GameJigsawControl::BlockPosition(rt::Vec2 tile, int columns, int rows, int c, int r) {
    return {tile.x * (float(c) - float(columns) / 2 + 0.5f),
            tile.y * (float(r) - float(rows) / 2 + 0.5f)};
}

GameJigsawControl::GameJigsawControl()
    : PuzzleStageFrame(kGameId, PuzzleFrameDef{.usesLives = false}) {}
GameJigsawControl::~GameJigsawControl() = default;

// This game has no level list; the number of stages comes straight from the home menu's table.
int GameJigsawControl::StageCount() const {
    return MyConstant::_PuzzleLevelAmount[kGameId];
}

void GameJigsawControl::InitThings() {
    // The pools are made by the scene builder, once; here they are parked and linked.
    for (rt::Node* p : _PoolPieces)
        if (auto* piece = p->Get<GameJigsawPiece>()) {
            piece->_CTRL = this;
            piece->tileNamePrefix = _NameTilePrefix;
        }
    HideAllPoolItems();
    // Measured once here; the tile size of every later stage is derived from it.
    sizeOfGrid = _GRID_Frame->Size();
    _TestButton->SetActive(MyUtilities::RunningOnWindowsEditor());
}

void GameJigsawControl::HideAllPoolItems() {
    for (auto* list : {&_PoolGridTile, &_PoolPieces})
        for (rt::Node* n : *list) {
            // Running tweens are ended before the node is parked, or they would go on changing it
            // in the pool or in its next stage.
            rt::tw::KillOf(*n);
            n->SetParent(*_PoolIdleCTN, false);
        }
    // The lists point to pooled nodes that were just parked. While they are empty,
    // MorePieceSticked cannot take a table without tiles for a solved one.
    _UsingTILEs.clear();
    _UsingPieces.clear();
}

void GameJigsawControl::LoadANewLevel() {
    NextStageSerial();
    // Cleared before anything else is touched, so help and the completion check do nothing while
    // the next photo loads.
    playing_ = false;
    AllContainerToHide();
    _BTNHelp->SetActive(false);
    HideAllPoolItems();
    GameOverlay::Show(kShowBackHome);
    GameOverlay::WeNeedCoinManager(true);
    _TxtLevel->SetText(PuzzleTerms::StageLabel(_STAGE));
    StartPhotoDownload();
}

void GameJigsawControl::StartPhotoDownload() {
    // Stops an earlier sequence, so that two of them never lay out the same pooled nodes.
    if (photo_) StopRoutine(photo_);
    photo_ = StartRoutine(LoadThePhoto());
}

void GameJigsawControl::RestartPhotoDownload() {
    StartPhotoDownload();
}

// Sets the whole loading view itself, because a retry after a failed download starts here without
// passing through LoadANewLevel.
rt::Routine GameJigsawControl::LoadThePhoto() {
    _PlayUI->SetActive(true);
    _GRID_WatchCTN->SetActive(false);
    _PIE_CTN->SetActive(false);
    _PIE_Instruction->SetActive(false);
    _GRID_Loading->SetActive(true);
    HideAllPoolItems();
    auto photo = std::make_shared<PuzzlePhoto>();
    co_await FetchPhoto(PhotoFile(_STAGE), photo);
    if (!photo->ok) {
        if (photo->badName)
            ShowStageError(photo->error);
        else
            AletDownloadError();
        co_return;
    }
    _LoadedPhoto = photo->texture;
    // The encoded file is kept beside the texture: ClickSavePhoto hands these bytes to the
    // gallery, so the picture need not be encoded again.
    _LoadedPhotoBytes = std::move(photo->bytes);
    co_await ProcessLoadedTexture();
}

// Moves a pooled node to the table and gives it the place and size of its cell. It reads
// sizeOfATile and the two amounts, which must already be those of the current grid. The scale is
// reset because the node may have been used before.
void GameJigsawControl::ABlockForTable(rt::Node& poolOBJ, rt::Node& nParent, int myOrderX,
                                       int myOrderY) {
    poolOBJ.SetParent(nParent, false);
    poolOBJ.SetLocalScale(1);
    poolOBJ.Place(
        {0.5f, 0.5f},
        BlockPosition(sizeOfATile, bAmountHorizontal, bAmountVertical, myOrderX, myOrderY),
        sizeOfATile);
}

rt::Routine GameJigsawControl::ProcessLoadedTexture() {
    _GRID_TimeProgress->SetFillAmount(1);
    _GRID_Photo->SetSprite(MyUtilities::SpriteFromATexture2D(_LoadedPhoto));
    _GRID_Photo->color = rt::Color::White();
    _CPLPhoto->SetSprite(MyUtilities::SpriteFromATexture2D(_LoadedPhoto));
    _CPLPhoto->color = rt::Color::White();
    _GRID_Loading->SetActive(false);

    Grid grid = GridForStage(_STAGE);
    bAmountHorizontal = grid.columns;
    bAmountVertical = grid.rows;
    const int n = grid.columns * grid.rows;
    // A grid area of 600 x 600 cut 4 by 3 gives tiles of 150 x 200.
    sizeOfATile = {sizeOfGrid.x / float(grid.columns), sizeOfGrid.y / float(grid.rows)};
    _UsingTILEs.assign(size_t(n), nullptr);
    _UsingPieces.assign(size_t(n), nullptr);
    // Row 0 is the bottom strip of the photo and the bottom row of the grid; leftover pixel
    // columns and rows at the right and top are not used.
    std::vector<rt::Sprite> parts = rt::CutGrid(_LoadedPhoto, grid.columns, grid.rows);
    std::vector<rt::Vec2> slots(static_cast<size_t>(n));
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            // Cells are numbered row by row: with 4 columns, column 1 of row 2 is 2 * 4 + 1 = 9.
            // Tile, piece and photo part with the same number belong together.
            const size_t j = size_t(r * grid.columns + c);
            const std::string coordinate = std::to_string(c) + "_" + std::to_string(r);
            rt::Node& tileNode = *_PoolGridTile[j];
            ABlockForTable(tileNode, *_TableTile, c, r);
            tileNode.SetName(_NameTilePrefix + coordinate);
            auto* tile = tileNode.Get<GameJigsawGridItem>();
            // Colours alternate like a chessboard, so neighbouring tiles can be told apart.
            tile->SetMeUp(_GRID_ColorsForTile[size_t((c + r) % 2)], coordinate);
            _UsingTILEs[j] = tile;

            rt::Node& pieceNode = *_PoolPieces[j];
            ABlockForTable(pieceNode, *_TablePiece, c, r);
            // Must follow ABlockForTable, which has just put the piece on its own cell. That
            // position times 1.02 becomes a tray slot: 150 turns into 153.
            slots[j] = pieceNode.AnchoredPosition() * kTraySpread;
            pieceNode.SetName(_NamePiecePrefix + coordinate);
            auto* piece = pieceNode.Get<GameJigsawPiece>();
            piece->SetMeUp(j < parts.size() ? parts[j] : rt::Sprite{}, coordinate, sizeOfATile);
            _UsingPieces[j] = piece;
        }
    // Every element of the permutation moves, so no piece starts in the slot of its own tile.
    std::vector<int> order =
        RandomizeGlobal::ShuffleInt(RandomizeGlobal::CreatAnSimpleIntArray(n, false));
    // Piece i goes to slot order[i]. The slot is also stored in the piece as its place in the
    // tray.
    for (int i = 0; i < n; ++i) {
        GameJigsawPiece* piece = _UsingPieces[size_t(i)];
        piece->myPositionInPiecesGrid = slots[size_t(order[size_t(i)])];
        piece->node().SetAnchoredPosition(piece->myPositionInPiecesGrid);
        piece->imDragable = true;
    }
    co_await rt::WaitEndOfFrame();
    // Set only now that the pieces are laid out, so the completion check never sees a half-built
    // table.
    playing_ = true;
    // The first stage opens with a free look at the whole photo and the instruction; the pieces
    // appear when that look ends.
    if (_STAGE == 0) {
        _PIE_Instruction->SetActive(true);
        co_await RunWatchPhoto();
    }
    _PIE_CTN->SetActive(true);
    _BTNHelp->SetActive(true);
}

// Shows the whole photo in place of the pieces for watchingDuration seconds. It is used for the
// free look of the first stage and for bought help; watching_ keeps a second one from being bought
// or started meanwhile.
rt::Routine GameJigsawControl::RunWatchPhoto() {
    watching_ = true;
    _PIE_CTN->SetActive(false);
    _BTNHelp->SetActive(false);
    _GRID_WatchCTN->SetActive(true);
    _GRID_TimeProgress->SetFillAmount(1);
    // The bar empties over the same time as the wait below, so it reaches 0 as the photo
    // disappears.
    rt::tw::FillTo(*_GRID_TimeProgress, 0, watchingDuration);
    co_await rt::WaitSeconds(watchingDuration);
    _GRID_WatchCTN->SetActive(false);
    _PIE_CTN->SetActive(true);
    _BTNHelp->SetActive(true);
    watching_ = false;
}

void GameJigsawControl::ClickHelp() {
    if (!playing_ || watching_) return;
    BuyHelp(_PriceOfHelping, "Game/HelpJigsaw");
}

void GameJigsawControl::BoughtHelp() {
    // Paid for while the stage was on: the watch runs even if the dialog took its time.
    if (!playing_ || watching_) return;
    StartRoutine(RunWatchPhoto());
}

// The stage is solved when each tile holds the piece with its own coordinate; one empty tile or
// one wrong piece ends the check.
void GameJigsawControl::MorePieceSticked() {
    if (!playing_ || _UsingTILEs.empty()) return;
    for (GameJigsawGridItem* tile : _UsingTILEs)
        if (!tile || !tile->stickedPiece ||
            tile->stickedPiece->myCorrectCoordinate != tile->myCoordinate)
            return;
    // Cleared before the routine starts, so another call cannot save the stage and pay the bonus a
    // second time.
    playing_ = false;
    StartRoutine(RunShowGameOver());
}

// Saves before the pause and the advert. If that fails, the routine ends without applause or
// panel, as the player has already been told.
rt::Routine GameJigsawControl::RunShowGameOver() {
    if (!SaveCompletedStageWithBonus()) co_return;
    GameOverlay::PlaySoundApplause();
    _PIE_Instruction->SetActive(false);
    _BTNHelp->SetActive(false);
    // The finished picture stays on screen during the pause, so its pieces are locked in place.
    for (GameJigsawPiece* piece : _UsingPieces) piece->imDragable = false;
    txtBonusCoin->SetText("+" + std::to_string(kCompletionBonus));
    co_await rt::WaitSeconds(0.5f);
    GameOverlay::ShowTheInterstitial();
    co_await rt::WaitEndOfFrame();
    GameOverlay::Show(kShowBackHome);
    GameOverlay::WeNeedCoinManager(true);
    _CTNCompletion->SetActive(true);
}

void GameJigsawControl::ClickSavePhoto() {
    if (_LoadedPhotoBytes.empty()) {
        SaveImageCallback("no photo");
        return;
    }
    // The gallery may answer after the scene has closed; the reference then yields no node and the
    // answer is dropped.
    NodeRef ref(&node());
    rt::Platform::Get().Gallery().SaveEncoded(
        _LoadedPhotoBytes, "VYR Jigsaw " + std::to_string(_STAGE), [ref](const std::string& error) {
            if (rt::Node* n = ref.Get())
                if (auto* ctrl = n->Get<GameJigsawControl>()) ctrl->SaveImageCallback(error);
        });
}

// An empty error means success. The error text itself is not shown; the player gets a general
// translated message.
void GameJigsawControl::SaveImageCallback(const std::string& error) {
    if (error.empty())
        platform_calls::ShowAlert(MyUtilities::TranslatedString("Common/Successful"),
                                  MyUtilities::TranslatedString("Common/SavePhotoSuccess"), {});
    else
        platform_calls::ShowAlert(MyUtilities::TranslatedString("Common/Error"),
                                  MyUtilities::TranslatedString("Common/SavePhotoFail"), {});
}

void GameJigsawControl::ClickLoadTestStage() {
    // Refuses a number outside the stages, then loads the stage directly without the check against
    // the saved progress.
    if (_TestStageID < 0 || _TestStageID >= StageCount()) return;
    _STAGE = _TestStageID;
    LoadANewLevel();
}
