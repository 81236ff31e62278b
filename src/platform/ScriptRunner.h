#pragma once
// Plays a script of timed input against the running game: taps, holds and drags at points
// of the 1080 x 1920 reference view, the back key, clicks on buttons found by path,
// screenshots, and checks of the log, of objects and of the scene. docs/SCRIPTS.md gives
// the format; end-to-end tests are built on it.
//
//   ScriptRunner script;
//   if (!script.Load("smoke.txt", &error)) ...   // syntax errors name the line
//   script.Attach();                              // before the first scene loads
//   int code = Engine::Run();
//   if (code == 0) code = script.Finish();       // 0: the script ran to its end
//
// Rules:
// - Commands run in the input step of a frame, one after the other, as far as they can.
// - A command that gives input (tap, press, move, release, hold, drag, back, click) ends in
//   the frame after its last event, so the next command sees what that input did.
// - Waits (wait, frames, wait-log, wait-scene) end in the first frame their condition holds; the next
//   command runs in that same frame. Checks take no time. A screenshot ends the next frame.
// - click runs the button's click where a tap runs it (the frame's pointer-event step, after
//   Start), and only on a button a player could press: active, enabled and interactable.
// - Waits count the game clock unscaled: a paused game (time scale 0) does not stall them.
// - Work handed to the worker (BackgroundWork) is let finish at the start of a wait, and
//   before a wait-log fails, as the time a wait stands for would let it on a device.
// - A failed check logs an error naming the script line and stops the run with exit code 1.
//   The run ending before the script does (a frame limit, the game quitting) also fails.
// - The end of the script, or "quit", stops the run with exit code 0.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

class Component;

class ScriptRunner {
public:
    enum class Verb {
        Wait,
        Frames,
        Tap,
        Press,
        Move,
        Release,
        Hold,
        Drag,
        Back,
        Click,
        Screenshot,
        ExpectLog,
        ExpectLogContains,
        ExpectActive,
        ExpectInactive,
        WaitLog,
        WaitScene,
        Scene,
        Quit,
    };

    struct Command {
        int line = 0;        // 1-based line of the script
        std::string source;  // the line as written, for messages
        Verb verb = Verb::Wait;
        std::vector<glm::vec2> points;  // reference pixels from the top-left
        double seconds = 0;             // wait, hold, drag, wait-log timeout
        long frames = 0;
        std::string text;  // log text, object path, scene name, file
    };

    static constexpr double kDefaultWaitLogTimeout = 10.0;

    ScriptRunner();
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Reads and checks a script file; false with "FILE:LINE: what is wrong" in `error`.
    bool Load(const std::string& path, std::string* error);
    // The same for a script held in memory; `name` stands for the file in messages.
    bool LoadText(const std::string& text, const std::string& name, std::string* error);

    // Plays in the engine's frames from now on; log checks count lines from here.
    void Attach();
    // Screenshots keep their frame but capture and write nothing (a profile of the game's own
    // frames: encoding the script's pictures is no work of the game's).
    void SkipScreenshots(bool skip) { skipScreenshots_ = skip; }
    // After the run: 0 if the script reached its end, 1 otherwise (the reason is logged).
    int Finish();

    const std::vector<Command>& commands() const { return commands_; }
    bool finished() const { return finished_; }
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

    // Its two steps of Engine::RunFrame, once attached: the commands, in the input step;
    // a click that a command queued, in the pointer-event step.
    void RunCommands();
    void RunQueuedClick();

private:
    enum class Progress { Next, NextFrame, Wait };
    enum class Capture { None, Pending, Written, Failed, Skipped };

    Progress Run(const Command& c);
    Progress RunWait(const Command& c);
    Progress RunHold(const Command& c);
    Progress RunDrag(const Command& c);
    Progress RunClick(const Command& c);
    Progress RunScreenshot(const Command& c);
    Progress RunExpectObject(const Command& c, bool wantActive);
    Progress RunWaitLog(const Command& c);
    Progress RunWaitScene(const Command& c);
    Progress Check(const Command& c, bool ok, const std::string& whyNot);
    Progress Fail(const Command& c, const std::string& why);
    void FinishScript();
    void ReadLog();
    bool LogHasLine(const std::string& text, bool whole);
    double Elapsed() const;

    std::string name_;
    std::vector<Command> commands_;
    std::size_t current_ = 0;
    // State of the current command.
    int tick_ = 0;
    int workerWaitedAt_ = -1;  // the tick at which a wait-log let the worker finish
    double began_ = 0;
    bool reachedEnd_ = false;
    Capture capture_ = Capture::None;
    bool skipScreenshots_ = false;
    const Command* queuedClick_ = nullptr;

    // The log keeps only its recent lines: what the script's checks look at is gathered
    // here as it comes, each distinct line once (a long script repeats the same lines).
    std::size_t logRead_ = 0;
    std::unordered_set<std::string> logSeen_;
    bool attached_ = false;
    bool finished_ = false;
    bool failed_ = false;
    std::string failure_;
    // Owns the end-of-frame routines of screenshots; it belongs to no scene.
    std::unique_ptr<Component> routines_;
};

}  // namespace platform
