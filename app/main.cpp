#include "platform/engine/Engine.h"
int main() {
    engine::Engine e;
    e.Step();
    return 0;
}
