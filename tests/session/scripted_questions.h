#pragma once

// Answers the session's questions from a script written by the test. Each
// question must be the next one in the script; anything else, and any answer left
// unused at the end, is a problem that the test reports.

#include "core/session/file_commands.h"
#include "core/session/map_id_text.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScriptedQuestions : public zeziviv::UserQuestions {
public:
    // Yes or No to "Map has changed".
    void savePrompt(bool yes) {
        savePrompt(yes ? zeziviv::SaveAnswer::Yes : zeziviv::SaveAnswer::No);
    }
    void savePrompt(zeziviv::SaveAnswer answer) {
        push({Kind::SavePrompt, false, {}, {}, {}, answer});
    }
    // The open or save dialog: `answer` is the name chosen, nothing for Cancel.
    // `shown`, when given, is the name the dialog must show.
    void openDialog(std::optional<std::string> answer, std::optional<std::string> shown = {}) {
        push({Kind::OpenDialog, false, std::move(answer), std::move(shown), {}});
    }
    void saveDialog(std::optional<std::string> answer, std::optional<std::string> shown = {}) {
        push({Kind::SaveDialog, false, std::move(answer), std::move(shown), {}});
    }
    // The Map ID dialog: OK with these numbers, or Cancel.
    void mapId(std::optional<zeziviv::MapIdNumbers> ok) { push({Kind::MapId, false, {}, {}, ok}); }
    // Yes or No to the changed-on-disk question, which must name `fileName`.
    void replaceChangedFile(bool yes, std::string fileName) {
        push({Kind::ReplaceChanged, yes, {}, std::move(fileName), {}});
    }
    // Yes or No to the start-up question about a recovered map; `question`, when
    // given, is the whole text it must show.
    void restoreMap(bool yes, std::optional<std::string> question = {}) {
        push({Kind::RestoreMap, yes, {}, std::move(question), {}});
    }
    // Yes or No to the question before reading a file that does not look like a
    // map; `question`, when given, is the whole text it must show.
    void openNotAMap(bool yes, std::optional<std::string> question = {}) {
        push({Kind::OpenNotAMap, yes, {}, std::move(question), {}});
    }
    // A failure message that must name `fileName`.
    void error(std::string fileName) { push({Kind::Error, false, {}, std::move(fileName), {}}); }

    // Runs while the next question is open (the system asking the program to
    // end, for example), once.
    void whileAsking(std::function<void()> happening) { happening_ = std::move(happening); }
    // The notices told (failures that stop nothing).
    const std::vector<std::string>& notices() const { return notices_; }
    void tellNotice(const std::string& message) override { notices_.push_back(message); }
    // The progress told by a save copying a long tail, as (done, total); runs
    // `happening` at the first (the program asked to end meanwhile), once.
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& progress() const {
        return progress_;
    }
    void whileSaving(std::function<void()> happening) { saving_ = std::move(happening); }
    void tellProgress(const std::string&, std::uint64_t done, std::uint64_t total) override {
        progress_.emplace_back(done, total);
        if (saving_)
            std::exchange(saving_, nullptr)();
    }

    const std::vector<std::string>& problems() const { return problems_; }
    std::size_t unanswered() const { return steps_.size(); }
    const std::vector<std::string>& messages() const { return messages_; }

    zeziviv::SaveAnswer askSaveChanges() override {
        const std::optional<Step> step = next(Kind::SavePrompt);
        return step ? step->saveAnswer : zeziviv::SaveAnswer::Cancel;
    }
    std::optional<std::string> askOpenFileName(const std::string& fileName) override {
        return fileDialog(Kind::OpenDialog, fileName);
    }
    // A name that `check` refuses is told, as the real dialog tells it, and the
    // dialog is then cancelled.
    std::optional<std::string> askSaveFileName(const std::string& fileName,
                                               const zeziviv::OutputCheck& check) override {
        std::optional<std::string> chosen = fileDialog(Kind::SaveDialog, fileName);
        if (chosen && check) {
            if (const std::optional<std::string> refused = check(*chosen)) {
                tellError(*refused);
                return std::nullopt;
            }
        }
        return chosen;
    }
    void askMapId(zeziviv::MapDocument& document) override {
        const std::optional<Step> step = next(Kind::MapId);
        if (step && step->numbers) {
            document.campaign = step->numbers->campaign;
            document.mission = step->numbers->mission;
        }
    }
    bool askReplaceChangedFile(const std::string& fileName) override {
        const std::optional<Step> step = next(Kind::ReplaceChanged);
        if (step && *step->text != fileName)
            problems_.push_back("the changed-on-disk question named " + fileName + " instead of " +
                                *step->text);
        return step && step->yes;
    }
    bool askRestoreMap(const std::string& question) override {
        const std::optional<Step> step = next(Kind::RestoreMap);
        if (step && step->text && *step->text != question)
            problems_.push_back("the restore question read \"" + question + "\"");
        return step && step->yes;
    }
    bool askOpenNotAMap(const std::string& question) override {
        const std::optional<Step> step = next(Kind::OpenNotAMap);
        if (step && step->text && *step->text != question)
            problems_.push_back("the not-a-map question read \"" + question + "\"");
        return step && step->yes;
    }
    void tellError(const std::string& message) override {
        messages_.push_back(message);
        const std::optional<Step> step = next(Kind::Error);
        if (step && message.find(*step->text) == std::string::npos)
            problems_.push_back("the message \"" + message + "\" does not name " + *step->text);
    }

private:
    enum class Kind {
        SavePrompt,
        OpenDialog,
        SaveDialog,
        MapId,
        Error,
        ReplaceChanged,
        RestoreMap,
        OpenNotAMap
    };
    struct Step {
        Kind kind;
        bool yes;
        std::optional<std::string> answer;
        std::optional<std::string> text; // the name shown, or the name a message holds
        std::optional<zeziviv::MapIdNumbers> numbers;
        zeziviv::SaveAnswer saveAnswer = zeziviv::SaveAnswer::No;
    };

    static const char* name(Kind kind) {
        switch (kind) {
        case Kind::SavePrompt:
            return "the save prompt";
        case Kind::OpenDialog:
            return "the open dialog";
        case Kind::SaveDialog:
            return "the save dialog";
        case Kind::MapId:
            return "the Map ID dialog";
        case Kind::Error:
            return "a failure message";
        case Kind::ReplaceChanged:
            return "the changed-on-disk question";
        case Kind::RestoreMap:
            return "the restore question";
        case Kind::OpenNotAMap:
            return "the not-a-map question";
        }
        return "?";
    }

    void push(Step step) { steps_.push_back(std::move(step)); }

    // The next step, when it is the question asked; otherwise a problem, and the
    // question is answered No or Cancel.
    std::optional<Step> next(Kind asked) {
        if (steps_.empty()) {
            problems_.push_back(std::string("unexpected ") + name(asked));
            return std::nullopt;
        }
        Step step = steps_.front();
        if (step.kind != asked) {
            problems_.push_back(std::string(name(asked)) + " was asked where the script expected " +
                                name(step.kind));
            return std::nullopt;
        }
        steps_.pop_front();
        if (happening_)
            std::exchange(happening_, nullptr)();
        return step;
    }

    std::optional<std::string> fileDialog(Kind kind, const std::string& shown) {
        const std::optional<Step> step = next(kind);
        if (!step)
            return std::nullopt;
        if (step->text && *step->text != shown)
            problems_.push_back(std::string(name(kind)) + " showed \"" + shown +
                                "\" instead of \"" + *step->text + "\"");
        return step->answer;
    }

    std::deque<Step> steps_;
    std::vector<std::string> problems_;
    std::vector<std::string> messages_;
    std::vector<std::string> notices_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress_;
    std::function<void()> happening_;
    std::function<void()> saving_;
};
