/*
 * Bake hashes all recipe files into one number and returns at once when the output folder's
 * manifest already holds it. Otherwise it lists a job per asset, keeps those whose fingerprint
 * differs from the manifest's, deletes files that no recipe yields any more, and lets a pool of
 * threads encode and write the rest through one shared Kitchen. Failures are collected in the
 * jobs, and the manifest is written last, so it lists just the assets that were baked or still
 * matched.
 */
#include "bake/baker.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/core.h>

#include "bake/kitchen.h"
#include "bake/model/gltf_writer.h"
#include "bake/noise.h"
#include "bake/sound/make_sound.h"

namespace vantorra::bake {
namespace {

namespace fs = std::filesystem;

// The fingerprint of every baked file, by its path below the output folder.
using Manifest = std::map<std::string, uint64_t>;

constexpr const char* kManifestFile = "manifest";
// Names the output folder itself, so the entry passes the existence check in ReadManifest. No
// asset path can equal it, since those begin with the folder of their kind.
constexpr const char* kWholeCookbook = ".";

struct AssetKind {
    const char* folder;
    const char* ending;
    std::string (*encode)(const Recipe&, Kitchen&);
};

constexpr AssetKind kKinds[] = {
    {"models", ".glb", [](const Recipe& recipe, Kitchen& kitchen) { return EncodeGltf(kitchen.ModelOf(recipe)); }},
    {"sounds", ".wav",
     [](const Recipe& recipe, Kitchen& kitchen) { return EncodeWav(MakeSound(recipe, kitchen.Recipes())); }},
    {"textures", ".png", [](const Recipe& recipe, Kitchen& kitchen) { return kitchen.PictureOf(recipe).EncodePng(); }},
};

struct Job {
    const AssetKind* kind;
    std::string path;
    Recipe recipe;
    uint64_t fingerprint;
    std::string error;
};

// Goes through a temporary file, so that a running game never reads half an asset.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    const std::string temporary = path.string() + ".new";
    std::ofstream file(temporary, std::ios::binary);
    file << bytes;
    // Closing flushes the stream, so a failed write shows in the check below, before the old asset
    // is replaced.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + temporary);
    fs::rename(temporary, path);
}

// Leaves out the files that have gone missing, and with them the claim that the whole folder is up to date.
Manifest ReadManifest(const fs::path& output) {
    Manifest manifest;
    std::ifstream file(output / kManifestFile);
    bool complete = true;
    uint64_t fingerprint = 0;
    // The number ends at the blank and getline takes the rest of the line, so a path may contain
    // spaces.
    for (std::string path; file >> fingerprint >> std::ws && std::getline(file, path);) {
        if (fs::exists(output / path)) {
            manifest[path] = fingerprint;
        } else {
            complete = false;
        }
    }
    if (!complete) manifest.erase(kWholeCookbook);
    return manifest;
}

void WriteManifest(const fs::path& output, const Manifest& manifest) {
    std::string text;
    for (const auto& [path, fingerprint] : manifest) {
        text += fmt::format("{} {}\n", fingerprint, path);
    }
    WriteFile(output / kManifestFile, text);
}

std::vector<Job> ListAssets(const Cookbook& cookbook, uint64_t edition) {
    std::vector<Job> assets;
    for (const AssetKind& kind : kKinds) {
        for (const auto& [name, recipe] : cookbook.Folder(kind.folder)) {
            if (name.find("..") != std::string::npos) recipe.Fail("a name may not contain '..'");
            const std::string path = fmt::format("{}/{}{}", kind.folder, name, kind.ending);
            // Mixing in the edition changes the fingerprint whenever the edition changes, even if
            // the recipe does not.
            assets.push_back({&kind, path, recipe, cookbook.Fingerprint(recipe) ^ edition});
        }
    }
    return assets;
}

void RunJobs(std::vector<Job>& jobs, const Cookbook& cookbook, const fs::path& output) {
    Kitchen kitchen(cookbook);
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        // The counter hands each index to one thread only, so a job's error can be written without
        // a lock.
        for (size_t index = next++; index < jobs.size(); index = next++) {
            Job& job = jobs[index];
            try {
                WriteFile(output / job.path, job.kind->encode(job.recipe, kitchen));
            } catch (const std::exception& error) {
                // An exception that left the thread would end the whole program; kept here, it
                // costs one asset and the thread goes on.
                job.error = fmt::format("{} (baking {})", error.what(), job.path);
            }
        }
    };
    // Declared last, so that its destructor joins the threads before the counter and the kitchen
    // they use are gone.
    std::vector<std::jthread> workers;
    for (unsigned count = std::max(1U, std::thread::hardware_concurrency()); count > 0; --count) {
        workers.emplace_back(work);
    }
}

}  // namespace

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::map<std::string, std::string> ReadRecipeFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".yaml") continue;
        files[entry.path().lexically_relative(folder).generic_string()] = ReadFile(entry.path());
    }
    return files;
}

BakeReport Bake(const std::string& recipes, const std::string& output, uint64_t edition) {
    const auto files = ReadRecipeFiles(recipes);
    uint64_t whole = edition;
    for (const auto& [path, text] : files) {
        // Paths are hashed as well as texts, so a renamed file counts as a change. The map's
        // sorted order makes the result repeatable.
        whole = Hash(text, Hash(path, whole));
    }
    Manifest before = ReadManifest(output);
    if (before[kWholeCookbook] == whole) return {};
    // The removal loop below would otherwise take this entry for an asset without a recipe and try
    // to remove the output folder.
    before.erase(kWholeCookbook);

    const Cookbook cookbook(files);
    Manifest after;
    std::vector<Job> jobs;
    for (const Job& asset : ListAssets(cookbook, edition)) {
        after[asset.path] = asset.fingerprint;
        if (before[asset.path] != asset.fingerprint) jobs.push_back(asset);
    }
    for (const auto& [path, fingerprint] : before) {
        if (!after.contains(path)) fs::remove(fs::path(output) / path);
    }
    RunJobs(jobs, cookbook, output);

    BakeReport report;
    for (const Job& job : jobs) {
        if (job.error.empty()) {
            report.baked.push_back(job.path);
        } else {
            report.errors.push_back(job.error);
            // Without an entry the asset counts as changed in the next run and is tried again.
            after.erase(job.path);
        }
    }
    // With this entry the next run may return early, so it must be missing while any asset still
    // has to be retried.
    if (report.errors.empty()) after[kWholeCookbook] = whole;
    WriteManifest(output, after);
    return report;
}

}  // namespace vantorra::bake
