/*
 * Downloads one photo in three awaited steps: ask storage for its address, fetch the bytes, decode
 * them. The result goes into the shared PuzzlePhoto, and each way out of the routine sets done, so
 * a caller waits for done and then looks at ok. The strings and the pointer are taken by value
 * because the routine outlives the call that starts it.
 */
#include "games/puzzle/PuzzlePhoto.h"

#include "app/AppNet.h"
#include "core/MyUtilities.h"
#include "games/puzzle/LevelListText.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/HttpClient.h"
#include "runtime/render/PictureDecoder.h"
#include "runtime/render/PictureTask.h"

rt::Routine FetchContentPhoto(std::string folder, std::string fileName,
                              std::shared_ptr<PuzzlePhoto> out) {
    *out = PuzzlePhoto{};
    auto fail = [&](std::string why) {
        out->error = folder + "/" + fileName + ": " + why;
        out->done = true;
        MyUtilities::_DebugOnEditor("photo failed: " + out->error);
    };
    // Names come from level lists; only a plain file name may reach the storage.
    if (!LevelListText::IsPlainFileName(fileName)) {
        out->badName = true;
        fail("not a plain file name");
        co_return;
    }
    AppNet* net = AppNet::Get();
    if (!net) {
        fail("no network");
        co_return;
    }
    auto address =
        std::make_shared<rt::Task<std::string>>(net->Storage().GetDownloadUrl(folder, fileName));
    co_await rt::WaitFor(address);
    if (!address->IsSucceeded()) {
        fail("no download address: " + address->Error());
        co_return;
    }
    auto body = std::make_shared<rt::Task<std::vector<std::uint8_t>>>(
        net->Http().GetBytes(address->Result(), {.maxBytes = rt::body_limit::kPhoto}));
    co_await rt::WaitFor(body);
    // An HTTP error status is not tested here; the page sent with it fails in the decoder instead.
    if (body->IsConnectionError() || body->IsCancelled()) {
        fail(body->Error());
        co_return;
    }
    // Any other answer is used as it came; it counts only if it is a picture.
    std::vector<std::uint8_t> bytes = body->Result();
    // The decoder gets its own copy because the original bytes are kept in the result.
    auto picture = rt::PictureDecoder::Decode(
        std::vector<unsigned char>(bytes.begin(), bytes.end()), fileName);
    co_await rt::WaitFor(picture);
    if (!picture->IsSucceeded()) {
        fail("not a picture: " + picture->Error());
        co_return;
    }
    out->texture = picture->Result();
    out->bytes = std::move(bytes);
    out->ok = true;
    out->done = true;
}
