/*
 * Caches assets by recipe: a request looks on a shelf first and makes the asset only if it is
 * missing, while the methods that take a name look up the recipe in the cookbook before that.
 */
#pragma once

#include <map>
#include <mutex>

#include "bake/model/model.h"
#include "bake/picture/image.h"
#include "bake/recipe/cookbook.h"

namespace vantorra::bake {

// Makes the models and pictures that recipes refer to, and keeps them for whichever thread asks next.
class Kitchen {
public:
    explicit Kitchen(const Cookbook& cookbook) : _cookbook(cookbook) {}

    const Cookbook& Recipes() const { return _cookbook; }
    const Model& ModelOf(const Recipe& recipe);
    const Image& PictureOf(const Recipe& recipe);
    const Model& ModelNamed(const Recipe& name) { return ModelOf(_cookbook.Find("models", name)); }
    const Image& PictureNamed(const Recipe& name) { return PictureOf(_cookbook.Find("textures", name)); }

private:
    // Keyed by the address of the recipe's contents. Inserting into a std::map moves no element,
    // so references from Fetch stay valid without the lock.
    template <class Asset>
    using Shelf = std::map<const Recipe::Data*, Asset>;

    template <class Asset>
    const Asset& Fetch(Shelf<Asset>& shelf, const Recipe& recipe, Asset (*make)(const Recipe&, Kitchen&));

    const Cookbook& _cookbook;
    // Guards both shelves, but is released while an asset is made.
    std::mutex _mutex;
    Shelf<Model> _models;
    Shelf<Image> _pictures;
};

}  // namespace vantorra::bake
