// The values the content maintainers publish in the tree database, for the embedded one of a
// single device (database_seed.json, merged into it at start): the content versions of the
// generated lists.

#include <string>

#include "tools/make-content/Generators.h"
#include "tools/make-content/JobOutput.h"

namespace makecontent {

void AddDatabaseSeedJobs(const ContentTables&, JobList& jobs) {
    jobs.push_back({"seed", 0, 0.1, [](const JobContext&, JobOutput& output) {
                        std::string voting;
                        for (int m = 0; m < kVotingPhotoLists; ++m)
                            voting += std::string(m ? ", " : "") + "\"PhotoListFile" +
                                      std::to_string(m) +
                                      "\": " + std::to_string(kVotingPhotoListVersion);
                        output.WriteText("database_seed.json",
                                         "{\"VYR_Voting\": {" + voting +
                                             "}, \"VYR21\": {\"GalleryVersion\": " +
                                             std::to_string(kGalleryLibraryVersion) + "}}\n");
                    }});
}

}  // namespace makecontent
