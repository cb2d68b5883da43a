/*
 * Reads a script line by line, splits each line into words and runs the command whose name they
 * begin with. Included scripts run through the same function with the same driver, so they share
 * its state. The first failure ends the script, with its place put before the message.
 */
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "drive/driver.h"
#include "platform/base/strings.h"

namespace vantorra::drive {
namespace {

// A "#" at the start of a word begins a comment.
List<std::string> SplitWords(const std::string& line) {
    List<std::string> words;
    std::istringstream stream(line);
    // Blanks are skipped before the peek, so a # counts only where a word would start; inside a
    // word or in quotes it is kept. Quotes also let one word hold spaces.
    for (std::string word; (stream >> std::ws).peek() != '#' && stream >> std::quoted(word);) {
        words.Add(word);
    }
    return words;
}

void RunCommand(Driver& driver, const List<std::string>& words) {
    // The longest name is tried first, so "expect no pixel" is found before any shorter command
    // that starts the same way. The words left over become the arguments.
    for (int length = words.Count(); length > 0; --length) {
        const std::string name = strings::Join({words.begin(), words.begin() + length}, " ");
        for (const Command& command : Commands()) {
            if (command.name != name) continue;
            if (command.needsScene) driver.Start();
            return command.run(driver, Words({words.begin() + length, words.end()}));
        }
    }
    Fail("unknown command; `help` lists them");
}

}  // namespace

void RunScript(Driver& driver, const std::string& path) {
    std::ifstream file(path);
    if (path != "-" && !file) Fail("cannot read " + path);
    std::istream& script = path == "-" ? std::cin : file;

    int number = 0;
    for (std::string line; std::getline(script, line);) {
        ++number;
        const List<std::string> words = SplitWords(line);
        try {
            if (words.Count() == 2 && words[0] == "include") {
                // The path is relative to the including script, not to the working directory. For
                // standard input the parent is empty, so there the working directory does apply.
                RunScript(driver, std::filesystem::path(path).parent_path() / words[1]);
            } else if (!words.empty()) {
                RunCommand(driver, words);
            }
        } catch (const std::exception& error) {
            // Each level of include adds its own place, so an error in an included script lists
            // the outer script first.
            Fail(fmt::format("{}:{}: {}: {}", path, number, strings::Trim(line), error.what()));
        }
        std::fflush(stdout);
    }
}

}  // namespace vantorra::drive
