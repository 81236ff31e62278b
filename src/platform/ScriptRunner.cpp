#include "platform/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/BackgroundWork.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace platform {
namespace {

using Verb = ScriptRunner::Verb;
using Command = ScriptRunner::Command;

// ---------------------------------------------------------------------------------------
// Parsing

enum class Args { None, Seconds, Count, Point, PointSeconds, Path, Text, TextTimeout };

struct Syntax {
    const char* name;
    Verb verb;
    Args args;
    const char* usage;
};

constexpr Syntax kSyntax[] = {
    {"wait", Verb::Wait, Args::Seconds, "wait SECONDS"},
    {"frames", Verb::Frames, Args::Count, "frames N"},
    {"tap", Verb::Tap, Args::Point, "tap X Y"},
    {"press", Verb::Press, Args::Point, "press X Y"},
    {"move", Verb::Move, Args::Point, "move X Y"},
    {"release", Verb::Release, Args::Point, "release X Y"},
    {"hold", Verb::Hold, Args::PointSeconds, "hold X Y SECONDS"},
    {"drag", Verb::Drag, Args::Path, "drag X1 Y1 X2 Y2 [X3 Y3 ...] over SECONDS"},
    {"back", Verb::Back, Args::None, "back"},
    {"click", Verb::Click, Args::Text, "click PATH"},
    {"screenshot", Verb::Screenshot, Args::Text, "screenshot FILE"},
    {"expect-log", Verb::ExpectLog, Args::Text, "expect-log TEXT"},
    {"expect-log-contains", Verb::ExpectLogContains, Args::Text, "expect-log-contains TEXT"},
    {"expect-active", Verb::ExpectActive, Args::Text, "expect-active PATH"},
    {"expect-inactive", Verb::ExpectInactive, Args::Text, "expect-inactive PATH"},
    {"wait-log", Verb::WaitLog, Args::TextTimeout, "wait-log TEXT [TIMEOUT]"},
    {"wait-scene", Verb::WaitScene, Args::TextTimeout, "wait-scene NAME [TIMEOUT]"},
    {"scene", Verb::Scene, Args::Text, "scene NAME"},
    {"quit", Verb::Quit, Args::None, "quit"},
};

const Syntax* FindSyntax(const std::string& name) {
    for (const Syntax& s : kSyntax)
        if (name == s.name) return &s;
    return nullptr;
}

std::string Trim(const std::string& s) {
    const char* space = " \t\r\n";
    auto first = s.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseNumber(const std::string& word, double& out) {
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseCount(const std::string& word, long& out) {
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

// Sets `out` only for a number of seconds it can take: a refused word (a negative number
// ending a wait-log's text, say) leaves the default it had.
bool ParseSeconds(const std::string& word, double& out) {
    double seconds = 0;
    if (!ParseNumber(word, seconds) || seconds < 0) return false;
    out = seconds;
    return true;
}

// Numbers taken two by two as points.
bool ParsePoints(const std::vector<std::string>& words, std::vector<glm::vec2>& out) {
    if (words.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < words.size(); i += 2) {
        double x = 0, y = 0;
        if (!ParseNumber(words[i], x) || !ParseNumber(words[i + 1], y)) return false;
        out.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    return true;
}

// A text is the rest of the line, or a "quoted text" with \" and \\ escapes, which may be
// followed by more words (returned in `after`).
bool ParseText(const std::string& rest, std::string& text, std::string& after, std::string& why) {
    if (rest.empty() || rest[0] != '"') {
        text = rest;
        after.clear();
        return true;
    }
    text.clear();
    for (std::size_t i = 1; i < rest.size(); ++i) {
        char ch = rest[i];
        if (ch == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
            text += rest[++i];
        } else if (ch == '"') {
            after = Trim(rest.substr(i + 1));
            return true;
        } else {
            text += ch;
        }
    }
    why = "the quoted text has no closing quote";
    return false;
}

// wait-log TEXT [TIMEOUT]: an unquoted text whose last word is a number takes that number
// as the timeout; quote a text that ends in a number.
bool ParseTextTimeout(const std::string& rest, Command& c, std::string& why) {
    std::string after;
    if (!ParseText(rest, c.text, after, why)) return false;
    c.seconds = ScriptRunner::kDefaultWaitLogTimeout;
    bool quoted = !rest.empty() && rest[0] == '"';
    if (quoted) return after.empty() || ParseSeconds(after, c.seconds);
    auto lastSpace = rest.find_last_of(" \t");
    if (lastSpace != std::string::npos && ParseSeconds(rest.substr(lastSpace + 1), c.seconds))
        c.text = Trim(rest.substr(0, lastSpace));
    return true;
}

bool ParseArgs(const Syntax& s, const std::string& rest, Command& c, std::string& why) {
    std::vector<std::string> words = Words(rest);
    switch (s.args) {
        case Args::None: return words.empty();
        case Args::Seconds: return words.size() == 1 && ParseSeconds(words[0], c.seconds);
        case Args::Count: return words.size() == 1 && ParseCount(words[0], c.frames);
        case Args::Point: return words.size() == 2 && ParsePoints(words, c.points);
        case Args::PointSeconds:
            return words.size() == 3 && ParseSeconds(words[2], c.seconds) && ParsePoints({words[0], words[1]}, c.points);
        case Args::Path: {
            if (words.size() < 6 || words[words.size() - 2] != "over") return false;
            return ParseSeconds(words.back(), c.seconds) && ParsePoints({words.begin(), words.end() - 2}, c.points);
        }
        case Args::Text: {
            std::string after;
            if (!ParseText(rest, c.text, after, why)) return false;
            return !c.text.empty() && after.empty();
        }
        case Args::TextTimeout: return ParseTextTimeout(rest, c, why) && !c.text.empty();
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Running

// A point of the reference view, from its top-left corner, as the engine's screen point
// (from the bottom-left of the letterboxed view, in its own pixels).
glm::vec2 ToScreen(glm::vec2 reference) {
    return {reference.x * Screen::width() / Screen::kReferenceWidth,
            (Screen::kReferenceHeight - reference.y) * Screen::height() / Screen::kReferenceHeight};
}

// The point at `fraction` (0..1) of the path's length.
glm::vec2 PointAlong(const std::vector<glm::vec2>& path, double fraction) {
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
    if (total <= 0 || fraction <= 0) return path.front();
    float left = static_cast<float>(std::min(fraction, 1.0)) * total;
    for (std::size_t i = 1; i < path.size(); ++i) {
        float piece = glm::length(path[i] - path[i - 1]);
        if (left <= piece && piece > 0) return path[i - 1] + (path[i] - path[i - 1]) * (left / piece);
        left -= piece;
    }
    return path.back();
}

// "Root/Child/..." from a root of the active scene or of the objects that survive loads.
GameObject* FindAtPath(const std::string& path, bool activeOnly) {
    auto slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    std::string below = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (auto& root : scene->roots()) {
            if (root->name != rootName || root->destroyRequested()) continue;
            GameObject* found = root->FindChild(below);
            if (found && (!activeOnly || found->activeInHierarchy())) return found;
        }
    return nullptr;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Seconds(double s) {
    std::ostringstream out;
    out << s << " s";
    return out.str();
}

}  // namespace

ScriptRunner::ScriptRunner() : routines_(std::make_unique<Component>()) {}

ScriptRunner::~ScriptRunner() {
    if (!attached_ || !Engine::initialized()) return;
    Engine::SetScript(nullptr);
    Scheduler::StopAll(*routines_);
}

bool ScriptRunner::Load(const std::string& path, std::string* error) {
    auto bytes = FileSystem::ReadFile(path);
    if (!bytes) {
        if (error) *error = "cannot read the script " + path;
        return false;
    }
    return LoadText(std::string(bytes->begin(), bytes->end()), path, error);
}

bool ScriptRunner::LoadText(const std::string& text, const std::string& name, std::string* error) {
    name_ = name;
    commands_.clear();
    std::istringstream in(text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        std::string source = Trim(raw);
        if (source.empty() || source[0] == '#') continue;
        auto space = source.find_first_of(" \t");
        std::string verb = source.substr(0, space);
        std::string rest = space == std::string::npos ? std::string() : Trim(source.substr(space));
        auto fail = [&](const std::string& why) {
            if (error) *error = name + ":" + std::to_string(line) + ": " + why;
            commands_.clear();
            return false;
        };
        const Syntax* syntax = FindSyntax(verb);
        if (!syntax) return fail("unknown command '" + verb + "'");
        Command c;
        c.line = line;
        c.source = source;
        c.verb = syntax->verb;
        std::string why;
        if (!ParseArgs(*syntax, rest, c, why))
            return fail((why.empty() ? "" : why + "; ") + std::string("expected '") + syntax->usage + "', got '" +
                        source + "'");
        commands_.push_back(std::move(c));
    }
    return true;
}

void ScriptRunner::Attach() {
    attached_ = true;
    logRead_ = Log::LineCount();
    logSeen_.clear();
    Engine::SetScript(this);
}

int ScriptRunner::Finish() {
    if (failed_) return 1;
    if (finished_ || current_ >= commands_.size()) return 0;
    const Command& c = commands_[current_];
    Fail(c, "the run ended (frame " + std::to_string(Time::frameCount()) + ") before the script did");
    return 1;
}

void ScriptRunner::RunCommands() {
    if (finished_ || failed_) return;
    ReadLog();
    while (current_ < commands_.size()) {
        Progress p = Run(commands_[current_]);
        if (failed_ || finished_) return;
        if (p == Progress::Wait) {
            ++tick_;
            return;
        }
        ++current_;
        tick_ = 0;
        reachedEnd_ = false;
        capture_ = Capture::None;
        if (p == Progress::NextFrame) return;
    }
    FinishScript();
}

ScriptRunner::Progress ScriptRunner::Run(const Command& c) {
    if (tick_ == 0) began_ = Time::unscaledTimeExact();
    switch (c.verb) {
        case Verb::Wait: return RunWait(c);
        case Verb::Frames: return tick_ >= c.frames ? Progress::Next : Progress::Wait;
        case Verb::Tap:
            if (tick_ == 0) {
                Input::PointerDown(ToScreen(c.points[0]));
                return Progress::Wait;
            }
            Input::PointerUp(ToScreen(c.points[0]));
            return Progress::NextFrame;
        case Verb::Press: Input::PointerDown(ToScreen(c.points[0])); return Progress::NextFrame;
        case Verb::Move: Input::PointerMove(ToScreen(c.points[0])); return Progress::NextFrame;
        case Verb::Release: Input::PointerUp(ToScreen(c.points[0])); return Progress::NextFrame;
        case Verb::Hold: return RunHold(c);
        case Verb::Drag: return RunDrag(c);
        case Verb::Back: Input::Back(); return Progress::NextFrame;
        case Verb::Click: return RunClick(c);
        case Verb::Screenshot: return RunScreenshot(c);
        case Verb::ExpectLog:
            return Check(c, LogHasLine(c.text, true),
                         "no log line equal to " + Quote(c.text) + " since the script started");
        case Verb::ExpectLogContains:
            return Check(c, LogHasLine(c.text, false),
                         "no log line containing " + Quote(c.text) + " since the script started");
        case Verb::ExpectActive: return RunExpectObject(c, true);
        case Verb::ExpectInactive: return RunExpectObject(c, false);
        case Verb::WaitLog: return RunWaitLog(c);
        case Verb::WaitScene: return RunWaitScene(c);
        case Verb::Scene: {
            const std::string& active = SceneManager::GetActiveScene().name;
            return Check(c, active == c.text, "the active scene is " + Quote(active));
        }
        case Verb::Quit: FinishScript(); return Progress::Wait;
    }
    return Progress::Next;
}

double ScriptRunner::Elapsed() const { return Time::unscaledTimeExact() - began_; }

ScriptRunner::Progress ScriptRunner::RunWait(const Command& c) {
    // A wait stands for time passing, which on a device gives the worker time too; a
    // headless run's fast frames do not, so the wait lets it finish what it was handed (the
    // game clock does not move for that).
    if (tick_ == 0) BackgroundWork::Flush();
    return Elapsed() >= c.seconds - Time::kEpsilon ? Progress::Next : Progress::Wait;
}

ScriptRunner::Progress ScriptRunner::RunHold(const Command& c) {
    glm::vec2 at = ToScreen(c.points[0]);
    if (tick_ == 0) {
        Input::PointerDown(at);
        return Progress::Wait;
    }
    if (Elapsed() < c.seconds - Time::kEpsilon) return Progress::Wait;
    Input::PointerUp(at);
    return Progress::NextFrame;
}

// Press at the first point, move along the path at an even speed, arrive at the last point
// when the time is up, and release there a frame later, so that the game sees the last move
// as a drag before it sees the release.
ScriptRunner::Progress ScriptRunner::RunDrag(const Command& c) {
    if (tick_ == 0) {
        Input::PointerDown(ToScreen(c.points.front()));
        return Progress::Wait;
    }
    if (reachedEnd_) {
        Input::PointerUp(ToScreen(c.points.back()));
        return Progress::NextFrame;
    }
    double fraction = c.seconds > 0 ? Elapsed() / c.seconds : 1.0;
    if (fraction >= 1.0 - Time::kEpsilon) {
        fraction = 1.0;
        reachedEnd_ = true;
    }
    Input::PointerMove(ToScreen(PointAlong(c.points, fraction)));
    return Progress::Wait;
}

// Queued in the input step, clicked in this frame's pointer step; done in the next frame.
ScriptRunner::Progress ScriptRunner::RunClick(const Command& c) {
    if (tick_ > 0) return Progress::Next;
    queuedClick_ = &c;
    return Progress::Wait;
}

void ScriptRunner::RunQueuedClick() {
    if (!queuedClick_ || failed_) return;
    const Command& c = *queuedClick_;
    queuedClick_ = nullptr;
    GameObject* object = FindAtPath(c.text, true);
    if (!object) {
        Fail(c, FindAtPath(c.text, false) ? Quote(c.text) + " is inactive" : "no object at " + Quote(c.text));
        return;
    }
    auto* button = object->GetComponent<Button>();
    if (!button) {
        Fail(c, Quote(c.text) + " has no Button");
    } else if (!button->enabled()) {
        Fail(c, "the Button of " + Quote(c.text) + " is disabled");
    } else if (!button->interactable) {
        Fail(c, "the Button of " + Quote(c.text) + " is not interactable");
    } else {
        button->InvokeClick();
    }
}

ScriptRunner::Progress ScriptRunner::RunScreenshot(const Command& c) {
    if (tick_ == 0) {
        // Taken at the end of this frame, after it has been drawn, as the player sees it.
        Engine::RequestRender();
        if (skipScreenshots_) {
            capture_ = Capture::Skipped;
            return Progress::Wait;
        }
        capture_ = Capture::Pending;
        auto capture = [](ScriptRunner* self, std::string path) -> Routine {
            co_await EndOfFrame();
            self->capture_ = Engine::SaveScreenshot(path) ? Capture::Written : Capture::Failed;
        };
        Scheduler::Start(*routines_, "screenshot", capture(this, c.text));
        return Progress::Wait;
    }
    if (capture_ == Capture::Pending) return Progress::Wait;
    return Check(c, capture_ == Capture::Written || capture_ == Capture::Skipped,
                 "cannot write the screenshot " + Quote(c.text));
}

ScriptRunner::Progress ScriptRunner::RunExpectObject(const Command& c, bool wantActive) {
    bool active = FindAtPath(c.text, true) != nullptr;
    if (!active && !FindAtPath(c.text, false)) return Fail(c, "no object at " + Quote(c.text));
    return Check(c, active == wantActive, Quote(c.text) + (active ? " is active" : " is inactive"));
}

ScriptRunner::Progress ScriptRunner::RunWaitLog(const Command& c) {
    if (tick_ == 0) workerWaitedAt_ = -1;
    if (LogHasLine(c.text, true)) return Progress::Next;
    if (Elapsed() >= c.seconds - Time::kEpsilon) {
        // A line the worker's work leads to (a saved picture) needs the worker's real time,
        // which a headless run's fast frames do not give it: the wait lets the worker finish,
        // and gives the game two frames to hear of it, before it fails.
        if (workerWaitedAt_ < 0) {
            BackgroundWork::Flush();
            workerWaitedAt_ = tick_;
        }
        if (tick_ - workerWaitedAt_ >= 2)
            return Fail(c, "no log line equal to " + Quote(c.text) + " within " + Seconds(c.seconds));
    }
    return Progress::Wait;
}

// The scene is there for input once it is loaded and its cover, if it came with one, has
// gone: until then taps land on the cover. How long that takes depends on how fast its
// pictures decode, so input after a scene change waits for this rather than a time.
ScriptRunner::Progress ScriptRunner::RunWaitScene(const Command& c) {
    const std::string& active = SceneManager::GetActiveScene().name;
    if (active == c.text && SceneManager::sceneShown()) return Progress::Next;
    if (Elapsed() < c.seconds - Time::kEpsilon) return Progress::Wait;
    return Fail(c, active == c.text ? Quote(active) + " was still covered after " + Seconds(c.seconds)
                                    : "the active scene is " + Quote(active) + " after " + Seconds(c.seconds));
}

ScriptRunner::Progress ScriptRunner::Check(const Command& c, bool ok, const std::string& whyNot) {
    return ok ? Progress::Next : Fail(c, whyNot);
}

ScriptRunner::Progress ScriptRunner::Fail(const Command& c, const std::string& why) {
    failed_ = true;
    failure_ = name_ + ":" + std::to_string(c.line) + ": '" + c.source + "' failed: " + why;
    Log::Error(failure_);
    Engine::RequestStop(1);
    return Progress::Wait;
}

void ScriptRunner::FinishScript() {
    finished_ = true;
    current_ = commands_.size();
    Log::Info("Script " + name_ + " passed");
    Engine::RequestStop(0);
}

void ScriptRunner::ReadLog() {
    // A test that cleared the capture numbers its lines from 0 again.
    if (Log::LineCount() < logRead_) logRead_ = 0;
    for (std::string& line : Log::LinesSince(logRead_)) logSeen_.insert(std::move(line));
    logRead_ = Log::LineCount();
}

bool ScriptRunner::LogHasLine(const std::string& text, bool whole) {
    ReadLog();
    if (whole) return logSeen_.count(text) > 0;
    return std::any_of(logSeen_.begin(), logSeen_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace platform
