#pragma once
// --press PATH and --type PATH=TEXT: scripted clicks and typing for whole-program
// checks, run one after another in command-line order.
#include <string>
#include <vector>

#include "platform/engine/App.h"

namespace app {

class ScriptedInput {
public:
    void Register(engine::AppOptions& options);
    bool empty() const { return steps_.empty(); }
    // Makes the kept object that carries out the steps (after the first scene loads).
    // boundedRun: the run has a frame count, whose end decides a step that never came.
    void Start(bool boundedRun);
    // After the run: a step never carried out prints "press: PATH not found"; false then.
    bool Finish() const;

    struct Step {
        bool type = false;
        std::string path, text;
    };

private:
    std::vector<Step> steps_;
};

}  // namespace app
