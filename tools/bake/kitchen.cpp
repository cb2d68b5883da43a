#include "bake/kitchen.h"

#include "bake/model/make_model.h"
#include "bake/picture/make_picture.h"

namespace vantorra::bake {

template <class Asset>
const Asset& Kitchen::MakeOnce(Shelf<Asset>& shelf, const Recipe& recipe, Asset (*make)(const Recipe&, Kitchen&)) {
    std::unique_lock lock(_mutex);
    std::shared_future<Asset>& slot = shelf[&recipe.Contents()];
    if (!slot.valid()) slot = std::async(std::launch::deferred, make, recipe, std::ref(*this)).share();
    const std::shared_future<Asset> result = slot;
    lock.unlock();
    return result.get();
}

const Model& Kitchen::ModelOf(const Recipe& recipe) {
    return MakeOnce(_models, recipe, &MakeModel);
}

const Image& Kitchen::PictureOf(const Recipe& recipe) {
    return MakeOnce(_pictures, recipe, &MakePicture);
}

}  // namespace vantorra::bake
