#pragma once
// The executable: options, then the game in a window or under the headless
// driver.
namespace emberkin {

int runApplication(int argc, char** argv);

}  // namespace emberkin
