#include "platform/core/Log.h"

int main() {
    platform::Log::write("Quorvale: the game is not assembled yet.");
    return 0;
}
