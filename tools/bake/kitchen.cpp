#include "bake/kitchen.h"

#include "bake/model/make_model.h"
#include "bake/picture/make_picture.h"

namespace vantorra::bake {
namespace {

// Counts the recipes that this thread is in the middle of, to catch one that contains itself.
class Nesting {
public:
    explicit Nesting(const Recipe& recipe) {
        if (_depth == kDeepest) recipe.Fail("the recipe contains itself");
        ++_depth;
    }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    ~Nesting() { --_depth; }

private:
    static constexpr int kDeepest = 16;
    static inline thread_local int _depth = 0;
};

}  // namespace

// Two threads may make the same asset at once; that is rare, and it means that no thread ever waits for another.
template <class Asset>
const Asset& Kitchen::Fetch(Shelf<Asset>& shelf, const Recipe& recipe, Asset (*make)(const Recipe&, Kitchen&)) {
    std::unique_lock lock(_mutex);
    if (const auto found = shelf.find(&recipe.Contents()); found != shelf.end()) return found->second;
    lock.unlock();
    const Nesting nesting(recipe);
    Asset asset = make(recipe, *this);
    lock.lock();
    return shelf.try_emplace(&recipe.Contents(), std::move(asset)).first->second;
}

const Model& Kitchen::ModelOf(const Recipe& recipe) {
    return Fetch(_models, recipe, &MakeModel);
}

const Image& Kitchen::PictureOf(const Recipe& recipe) {
    return Fetch(_pictures, recipe, &MakePicture);
}

}  // namespace vantorra::bake
