#include "platform/Application.h"

int main(int argc, char** argv) {
    return emberkin::runApplication(argc, argv);
}
