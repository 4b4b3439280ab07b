// A seeded random user: thousands of actions on the real window (bars by
// mouse, keys and drags, menus, the speed buttons, open, save, close, exit,
// every box and dialog answered every way, folders removed and files put in
// the way meanwhile), each followed by a check of the whole window against
// the program's rules, of the preview strip against a renderer of its own,
// and of every file in the sandbox.
//
// A failure names the seed and the step and prints the tail of the action
// log. To replay it, run the same test (each seed is one test, e.g.
// --gtest_filter='Seeds/MonkeyTest.*/Seed7') with TESMORAL_MONKEY_STEPS at
// least that step; TESMORAL_MONKEY_VERBOSE=1 prints the whole log as it goes.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtTest/QTest>

#include "render/picture_file.h"
#include "render/render_error.h"
#include "tests/app/address_sanitizer.h"
#include "tests/app/monkey_actions.h"
#include "tests/app/monkey_checks.h"
#include "tests/app/monkey_log.h"
#include "tests/app/monkey_model.h"
#include "tests/app/monkey_reference.h"
#include "tests/app/monkey_sandbox.h"
#include "tests/app/monkey_user.h"
#include "tests/app/window_fixture.h"

namespace tesmoral::testkit {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kSeeds[] = {20240501u, 7u, 99991u, 123456789u};

// Steps per seed: TESMORAL_MONKEY_STEPS, or a default that keeps the four
// seeds within about half a minute (fewer under the address sanitizer).
int StepsPerSeed() {
#if defined(TESMORAL_MONKEY_UNDER_ASAN)
    constexpr int kDefaultSteps = 500;
#else
    constexpr int kDefaultSteps = 2500;
#endif
    const char* text = std::getenv("TESMORAL_MONKEY_STEPS");
    // atoi gives 0 for text that does not start with a number, so an unset variable, "abc", 0 and
    // -5 all end in the default, while "200" plays 200 steps.
    const int steps = text != nullptr ? std::atoi(text) : 0;
    return steps > 0 ? steps : kDefaultSteps;
}

std::string Text(const QString& text) { return text.toStdString(); }

// A file that cannot be opened reads as no bytes rather than as an error. CheckAction relies on
// this: a tile that was never written compares as different from the reference's bytes instead of
// stopping the test.
std::vector<uint8_t> ReadAll(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One instance plays one seed. SetUp wires the monkey into the fixture's boxes and dialogs, Run
// plays the steps on the window and repeats each on model_ by the rules, and CheckAction compares
// the two.
class MonkeyTest : public WindowTest, public testing::WithParamInterface<unsigned> {
protected:
    // scratch_ must be set before the sandbox and the reference renderer get their folders in it.
    // The lambdas look up user_ and sandbox_ when they are called, not when they are set.
    void SetUp() override {
        previousDirectory_ = QDir::currentPath();
        scratch_ = ScratchFolder();
        sandbox_ = std::make_unique<MonkeySandbox>(scratch_ / "sandbox");
        reference_ = std::make_unique<ReferenceRenderer>(scratch_ / "reference");
        user_ = std::make_unique<MonkeyUser>(random_, *sandbox_, boxes, log_);
        // A folder the monkey removes or creates itself in the middle of an action must not count
        // against the window. Taking the snapshot anew after such a change moves the starting
        // point of the comparison in CheckAction past it.
        user_->filesChanged = [this] { before_ = sandbox_->Take(); };
        boxes.answerer = [this](const QString& text, bool withCancel) { return user_->Confirm(text, withCancel); };
        runner.fallback = [this](QDialog& dialog) { return user_->PlayDialog(dialog); };
        actions_ = std::make_unique<MonkeyActions>(random_, log_, *sandbox_, chooser,
                                                   [this](const QString& path) { return Probe(path); });
        actions_->filesChanged = [this] { before_ = sandbox_->Take(); };
        // The window starts in the sandbox, so its first save folder is there too.
        ASSERT_TRUE(QDir::setCurrent(sandbox_->Start()));
        CheckSandbox();
    }

    // The working directory lies inside scratch_, so the test leaves it before the tree is
    // removed. Only a folder made by mkdtemp is removed here; the fixture's own temp folder is
    // left alone.
    void TearDown() override {
        form.reset();
        saveAs.reset();
        about.reset();
        QDir::setCurrent(previousDirectory_);
        if (scratch_ != temp.Path()) fs::remove_all(scratch_);
    }

    // Every tile file is synced to disk as it is written; a folder in memory,
    // where there is one, keeps thousands of them quick.
    fs::path ScratchFolder() {
        std::error_code ec;
        if (!fs::is_directory("/dev/shm", ec)) return temp.Path();
        // mkdtemp writes the name it chose over the six X characters, so this has to be a writable
        // array. The return copies the text into a path before the array goes out of scope.
        char pattern[] = "/dev/shm/tesmoral-monkey-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) return temp.Path();
        return pattern;
    }

    // The sandbox's textures are what their names say, so that the monkey
    // really opens good and bad files.
    void CheckSandbox() {
        // Counts the textures that load with pixels. empty.bmp loads too but stays out of the
        // count, and "short pixels.bmp" is held to neither result. A new good texture in the
        // sandbox needs a new total below.
        int pictures = 0;
        for (const QString& path : sandbox_->Textures()) {
            const OpenChoice choice = Probe(path);
            const QString name = QFileInfo(path).fileName();
            if (name == "empty.bmp") {
                EXPECT_EQ(choice.kind, OpenChoice::Kind::Picture);
                EXPECT_EQ(choice.texture, -1) << "a 0-byte BMP reads as an empty picture";
            } else if (name == "truncated.bmp" || name == "notes.txt") {
                EXPECT_EQ(choice.kind, OpenChoice::Kind::Unreadable) << Text(name);
            } else if (name == "x.bmp") {
                EXPECT_EQ(choice.kind, OpenChoice::Kind::Folder);
            } else if (name == "Missing File.BMP") {
                EXPECT_EQ(choice.kind, OpenChoice::Kind::Missing);
            } else if (name != "short pixels.bmp") {
                EXPECT_EQ(choice.kind, OpenChoice::Kind::Picture) << Text(name);
                EXPECT_GE(choice.texture, 0) << Text(name);
                ++pictures;
            }
        }
        EXPECT_EQ(pictures, 13);
    }

    // What the open dialog's answer path holds right now.
    OpenChoice Probe(const QString& path) {
        // Looks at the file at the moment of the call, since the tree changes from step to step.
        // An empty path returns the choice as constructed, and only an existing path that is no
        // folder is loaded.
        OpenChoice choice;
        choice.path = path;
        if (path.isEmpty()) return choice;
        const QFileInfo info(path);
        if (!info.exists()) {
            choice.kind = OpenChoice::Kind::Missing;
        } else if (info.isDir()) {
            choice.kind = OpenChoice::Kind::Folder;
        } else {
            try {
                const Picture picture = LoadPictureFile(path.toStdString());
                choice.kind = OpenChoice::Kind::Picture;
                // A picture without pixels gets -1, any other the number Intern returns for the
                // bytes of the whole file. Loading comes first, so a file that throws is never
                // interned.
                choice.texture = picture.Empty() ? -1 : reference_->Intern(ReadAll(path));
            } catch (const RenderError& error) {
                choice.kind = OpenChoice::Kind::Unreadable;
                choice.error = QString::fromStdString(error.what());
            }
        }
        return choice;
    }

    // A new run of the program: fresh windows, first activation, rules from the start.
    void StartRun() {
        // The model has to start over together with the windows, or it would expect the old run's
        // state from a new window. The random sequence, the log and the tally carry on.
        BuildWindows();
        Start();
        model_.s = ModelState{};
        model_.s.SaveFolder = QDir::currentPath();
    }

    // ---- Checks after each action ----

    int Traced(const char* handler) const { return int(std::count(trace.begin(), trace.end(), std::string(handler))); }

    std::vector<std::string> CheckAction(const std::deque<Confirmation>& answered, int choosersBefore,
                                         size_t dialogsBefore) {
        const Expectation& e = model_.e;
        std::vector<std::string> problems = user_->problems;
        problems.insert(problems.end(), e.problems.begin(), e.problems.end());

        if (boxes.log != e.boxLog) {
            std::string text = "the boxes shown were:";
            for (const QString& line : boxes.log) text += "\n      " + Text(line);
            text += "\n    the rules show:";
            for (const QString& line : e.boxLog) text += "\n      " + Text(line);
            problems.push_back(text);
        }
        for (size_t i = 0; i < answered.size() && i < e.confirmations.size(); ++i)
            if (answered[i].withCancel != e.confirmations[i].second)
                problems.push_back("the confirmation \"" + Text(answered[i].text) + "\" " +
                                   (answered[i].withCancel ? "offered" : "did not offer") + " Cancel");
        if (Traced("CreateWallSet") != e.renders)
            problems.push_back("rendered " + std::to_string(Traced("CreateWallSet")) + " times, expected " +
                               std::to_string(e.renders));
        std::vector<std::string> barEvents;
        for (const std::string& handler : trace) {
            const auto endsWith = [&handler](const std::string& end) {
                // The strict size test keeps the subtraction from going below zero and skips a
                // handler named just like the suffix: "Change" has 6 characters, and 6 > 6 fails.
                return handler.size() > end.size() && handler.compare(handler.size() - end.size(), end.size(), end) == 0;
            };
            if (endsWith("Scroll") || endsWith("Change")) barEvents.push_back(handler);
        }
        if (barEvents != e.barEvents) {
            std::string text = "the bars' handlers ran as";
            for (const std::string& h : barEvents) text += " " + h;
            text += "; the rules run";
            for (const std::string& h : e.barEvents) text += " " + h;
            problems.push_back(text);
        }
        if (chooser.shown - choosersBefore != e.choosers)
            problems.push_back("the open dialog was shown " + std::to_string(chooser.shown - choosersBefore) +
                               " times, expected " + std::to_string(e.choosers));
        // runner.shown lists the dialogs of earlier actions as well, so counting starts at
        // dialogsBefore. With 5 entries before the action and 7 after it, entries 5 and 6 are
        // looked at.
        const auto abouts = std::count(runner.shown.begin() + std::ptrdiff_t(dialogsBefore), runner.shown.end(),
                                       static_cast<QDialog*>(about.get()));
        if (abouts != e.aboutBoxes) problems.push_back("the about box was shown " + std::to_string(abouts) + " times");

        // A closed window has no state left to compare, so after an allowed close the only
        // question is whether it is hidden. form still points to the old window here, because Run
        // calls StartRun after this check.
        if (model_.s.alive) {
            const std::vector<std::string> window = CheckWindow(*form, *saveAs, model_.s);
            problems.insert(problems.end(), window.begin(), window.end());
            const std::vector<std::string> strip = CheckStrip(*form, model_.s, *reference_);
            problems.insert(problems.end(), strip.begin(), strip.end());
        } else if (form->isVisible()) {
            problems.push_back("the window stayed open though the close was allowed");
        }

        std::set<std::string> expected;
        for (const QString& path : e.writes) {
            if (!sandbox_->Contains(path)) {
                problems.push_back("a tile would be written outside the sandbox: " + Text(path));
                continue;
            }
            expected.insert(sandbox_->Relative(path));
            // The tile's number stands at positions 5 and 6 of the file name: with "07" there, k
            // is 7. Text that is no number gives 0.
            const int k = QFileInfo(path).fileName().mid(5, 2).toInt();
            if (ReadAll(path) != reference_->Tile(e.savedWith, k))
                problems.push_back(Text(path) + " differs from the tile a renderer of its own saves");
        }
        // Tiles the rules wrote are excused here, as their bytes were compared above. A stray
        // file, a lost one or a change to another file since before_ was last taken comes back as
        // a problem.
        const std::vector<std::string> files = MonkeySandbox::Differences(before_, sandbox_->Take(), expected);
        problems.insert(problems.end(), files.begin(), files.end());

        // The tally is taken from the model's expectations. A strip counts only with a live window
        // and when the model does not have it white.
        tally_.renders += e.renders;
        tally_.tilesWritten += int(e.writes.size());
        tally_.stripsCompared += model_.s.alive && !model_.s.strip.white ? 1 : 0;
        for (const QString& line : e.boxLog) {
            tally_.errors += line.startsWith(QStringLiteral("error: ")) ? 1 : 0;
            tally_.notices += line.startsWith(QStringLiteral("notice: ")) ? 1 : 0;
        }
        tally_.confirmations += int(e.confirmations.size());
        return problems;
    }

    // Seeding comes before StartRun, so one seed repeats the same choices. Each step plays on the
    // real window first and on the model second, because the model needs the answers the user gave
    // during the action.
    void Run(unsigned seed) {
        random_.seed(seed);
        StartRun();
        // An ASSERT that fails inside StartRun's helpers only returns from the helper, so the
        // caller has to ask whether one did.
        ASSERT_FALSE(HasFatalFailure());
        const int steps = StepsPerSeed();
        int runs = 1;
        for (int step = 1; step <= steps; ++step) {
            log_.StartStep(seed, step);
            trace.clear();
            boxes.log.clear();
            boxes.errors.clear();
            user_->problems.clear();
            const int choosersBefore = chooser.shown;
            const size_t dialogsBefore = runner.shown.size();
            before_ = sandbox_->Take();

            // Act drives the window and hands back a function that makes the same move on the
            // model. It is kept until the answers given on the way have been passed to Begin.
            const MonkeyActions::ModelStep modelStep = actions_->Act(*form, *saveAs);
            QCoreApplication::processEvents();  // as the event loop does between two user actions
            for (const QString& line : boxes.log)
                if (!line.startsWith(QStringLiteral("confirm: "))) log_.Add("  shown: " + Text(line));

            // CheckAction still needs the confirmations after they have been moved into the model,
            // hence the copy. The clear calls matter because a moved-from container may hold
            // anything.
            const std::deque<Confirmation> answered = user_->confirmations;
            model_.Begin(std::move(user_->confirmations), std::move(user_->sessions));
            user_->confirmations.clear();
            user_->sessions.clear();
            modelStep(model_);
            model_.End();

            std::vector<std::string> problems = CheckAction(answered, choosersBefore, dialogsBefore);
            if (model_.s.alive && QGuiApplication::platformName() == QStringLiteral("offscreen")) {
                const std::vector<std::string> display = CheckDisplay(*form);
                problems.insert(problems.end(), display.begin(), display.end());
            }
            if (!problems.empty()) {
                std::string text;
                for (const std::string& p : problems) text += "\n  - " + p;
                FAIL() << "seed " << seed << ", step " << step << " (run " << runs << " of the program):" << text
                       << "\nthe tail of the action log:\n"
                       << log_.Tail();
            }
            if (!model_.s.alive) {
                log_.Add("the window closed; the program starts again");
                ++runs;
                StartRun();
                ASSERT_FALSE(HasFatalFailure());
            }
        }
        std::cout << "[ monkey   ] seed " << seed << ": " << steps << " steps, " << runs << " runs of the program, "
                  << tally_.renders << " renders, " << tally_.stripsCompared << " strips compared, "
                  << tally_.tilesWritten << " tiles written, " << tally_.confirmations << " confirmations, "
                  << tally_.notices << " notices, " << tally_.errors << " errors\n";
    }

    // What the run went through, printed at its end.
    struct Tally {
        int renders = 0;
        int stripsCompared = 0;
        int tilesWritten = 0;
        int confirmations = 0;
        int notices = 0;
        int errors = 0;
    };

    // Members are destroyed in reverse order, so the generator, the log and the sandbox, declared
    // above user_ and actions_, outlive these two, which were built from references to them.
    std::mt19937 random_;
    Tally tally_;
    MonkeyLog log_;
    std::unique_ptr<MonkeySandbox> sandbox_;
    std::unique_ptr<ReferenceRenderer> reference_;
    std::unique_ptr<MonkeyUser> user_;
    std::unique_ptr<MonkeyActions> actions_;
    MonkeyModel model_;
    MonkeySandbox::Snapshot before_;
    QString previousDirectory_;
    fs::path scratch_;
};

TEST_P(MonkeyTest, RandomUserKeepsEveryRule) { Run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, testing::ValuesIn(kSeeds),
                         [](const testing::TestParamInfo<unsigned>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace tesmoral::testkit
