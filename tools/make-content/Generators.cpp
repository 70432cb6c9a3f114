/*
 * Ties the name of an asset kind to the function that appends its jobs to a JobList, in one table
 * that a caller can walk or search by name.
 */
#include "tools/make-content/Generators.h"

namespace makecontent {

const std::vector<AssetKind>& AllAssetKinds() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost no copy.
    static const std::vector<AssetKind> kinds = {
        {"songs", AddSongJobs},
        {"sounds", AddSoundJobs},
        {"avatars", AddAvatarJobs},
        {"icons", AddIconJobs},
        {"rewards", AddRewardJobs},
        {"mv", AddMvThumbnailJobs},
        {"feeds", AddFeedJobs},
        {"jigsaw", AddJigsawJobs},
        {"diff", AddDiffJobs},
        {"horoscope", AddHoroscopeJobs},
        {"voting", AddVotingJobs},
        {"action", AddActionArtJobs},
        {"memberwindow", AddMemberWindowJobs},
        {"nametag", AddNameTagJobs},
        {"gallery", AddGalleryJobs},
        {"seed", AddDatabaseSeedJobs},
        {"webtoon", AddWebtoonJobs},
        {"memories", AddMemoriesJobs},
        {"mvscene", AddMvSceneJobs},
        {"multi", AddMultiArtJobs},
        {"oddone", AddOddOneJobs},
        {"dropball", AddDropBallJobs},
        {"hideseek", AddHideSeekJobs},
        {"translation", AddTranslationJobs},
        {"rhythm", AddRhythmJobs},
        {"pic2song", AddPictureSongJobs},
    };
    return kinds;
}

}  // namespace makecontent
