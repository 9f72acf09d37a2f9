/*
 * Lists the possible media folders without touching the disk, then picks one by looking for
 * Library.xml.
 */
#include "platform/shell/MediaLocation.h"

#include <system_error>

namespace emberkin::platform {

std::vector<std::filesystem::path> mediaCandidates(const std::optional<std::string>& option,
                                                   const std::filesystem::path& executableFolder,
                                                   const std::string& buildMediaFolder) {
    // A given option, even an empty string, is the sole candidate, so chooseMediaFolder returns it
    // with or without Library.xml.
    if (option) return {std::filesystem::path(*option)};
    std::vector<std::filesystem::path> out;
    if (!executableFolder.empty()) out.push_back(executableFolder / "media");
    if (!buildMediaFolder.empty()) out.push_back(buildMediaFolder);
    if (!executableFolder.empty())
        out.push_back(executableFolder / ".." / "share" / "emberkin" / "media");
    return out;
}

std::filesystem::path chooseMediaFolder(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& c : candidates) {
        // With ec, a folder that cannot be examined is skipped instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(c / "Library.xml", ec)) return c;
    }
    // This result is unchecked; an empty list gives "media" relative to the working directory.
    return candidates.empty() ? std::filesystem::path("media") : candidates.front();
}

}  // namespace emberkin::platform
