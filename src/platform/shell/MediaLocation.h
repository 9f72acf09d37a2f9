#pragma once
// Where the media folder is: the --media option, else "media" next to the
// executable, else the build's own media folder, else the installed
// "../share/emberkin/media" relative to the executable.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace emberkin::platform {

// The candidates in order of preference (empty entries left out).
std::vector<std::filesystem::path> mediaCandidates(const std::optional<std::string>& option,
                                                   const std::filesystem::path& executableFolder,
                                                   const std::string& buildMediaFolder);

// The first candidate holding Library.xml, else the first candidate.
std::filesystem::path chooseMediaFolder(const std::vector<std::filesystem::path>& candidates);

}  // namespace emberkin::platform
