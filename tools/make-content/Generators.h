#pragma once

#include <vector>

#include "tools/make-content/Job.h"

namespace makecontent {

struct ContentTables;

// One entry per asset kind; the name is what --only selects. A new kind of media gets its own
// source file with an Add...Jobs function and one line in Generators.cpp.
struct AssetKind {
    const char* name;
    void (*addJobs)(const ContentTables&, JobList&);
};

const std::vector<AssetKind>& AllAssetKinds();

void AddSongJobs(const ContentTables& tables, JobList& jobs);
void AddSoundJobs(const ContentTables& tables, JobList& jobs);
void AddAvatarJobs(const ContentTables& tables, JobList& jobs);
void AddIconJobs(const ContentTables& tables, JobList& jobs);
void AddRewardJobs(const ContentTables& tables, JobList& jobs);
void AddMvThumbnailJobs(const ContentTables& tables, JobList& jobs);
void AddFeedJobs(const ContentTables& tables, JobList& jobs);
void AddJigsawJobs(const ContentTables& tables, JobList& jobs);
void AddDiffJobs(const ContentTables& tables, JobList& jobs);
void AddHoroscopeJobs(const ContentTables& tables, JobList& jobs);
void AddVotingJobs(const ContentTables& tables, JobList& jobs);
void AddActionArtJobs(const ContentTables& tables, JobList& jobs);
void AddMemberWindowJobs(const ContentTables& tables, JobList& jobs);
void AddNameTagJobs(const ContentTables& tables, JobList& jobs);
void AddGalleryJobs(const ContentTables& tables, JobList& jobs);
void AddWebtoonJobs(const ContentTables& tables, JobList& jobs);
// database_seed.json: the content versions the generated lists are published under.
void AddDatabaseSeedJobs(const ContentTables& tables, JobList& jobs);
// The version of the gallery library the gallery generator writes (GalleryLIB_<n>.txt).
extern const int kGalleryLibraryVersion;
// The member photo lists of the voting generator: how many, and their version.
extern const int kVotingPhotoLists;
extern const int kVotingPhotoListVersion;
void AddMemoriesJobs(const ContentTables& tables, JobList& jobs);
void AddMvSceneJobs(const ContentTables& tables, JobList& jobs);
void AddMultiArtJobs(const ContentTables& tables, JobList& jobs);
// The odd-one-out challenge's picture pairs.
void AddOddOneJobs(const ContentTables& tables, JobList& jobs);
// The drop-ball challenge's backdrop, ball and hat.
void AddDropBallJobs(const ContentTables& tables, JobList& jobs);
void AddHideSeekJobs(const ContentTables& tables, JobList& jobs);
void AddTranslationJobs(const ContentTables& tables, JobList& jobs);
// The rhythm challenge's songs and note files, and how many stages there are.
void AddRhythmJobs(const ContentTables& tables, JobList& jobs);
extern const int kRhythmStages;
// The picture-to-song challenge's pictures.
void AddPictureSongJobs(const ContentTables& tables, JobList& jobs);

}  // namespace makecontent
