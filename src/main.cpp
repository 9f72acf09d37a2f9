// The executable hands the game to the platform, which knows nothing of it.
#include "app/GameRoot.h"
#include "platform/shell/Application.h"

int main(int argc, char** argv) {
    return emberkin::runApplication(argc, argv,
                                    {emberkin::createGameRoot, emberkin::welcomeScreenShown});
}
