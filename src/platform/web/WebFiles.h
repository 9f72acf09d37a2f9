#pragma once
// The media folder in a browser: the files packaged with the page (the
// library, the welcome and menu pictures) are there from the start; the
// others (each stage's and comic's pictures) are downloaded from beside the
// page the first time a request needs them, one after another in the order
// asked, and kept in the in-memory file system (the browser and its service
// worker keep them across visits). A file that cannot be downloaded is not
// written: the request fails with the reason, and its retry fetches only what
// is still missing.
#include <string>
#include <vector>

#include "platform/sdl/MediaFileService.h"

namespace emberkin::platform {

class WebFileService : public MediaFileService {
  public:
    using MediaFileService::MediaFileService;
    ~WebFileService() override;
    void fetch(const std::vector<std::string>& paths, FetchProgress progress,
               std::function<void(const std::string& error)> done) override;
};

}  // namespace emberkin::platform
