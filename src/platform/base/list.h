/*
 * Adds checked access and int counts to std::vector. Indexing, front, back and RemoveAt all pass
 * through Checked, which raises IndexError before the vector is touched. Iterators and inherited
 * members such as erase and pop_back aren't checked, nor is indexing through a reference to the
 * base vector, since the operators aren't virtual.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "platform/base/error.h"

namespace vantorra {

// The game's sequence: a vector that counts in `int` and raises IndexError where a vector would be undefined.
template <class T>
class List : public std::vector<T> {
    using Base = std::vector<T>;

public:
    using Base::Base;
    List() = default;
    // Not explicit, so a plain vector converts by itself; one passed as a temporary is moved in,
    // not copied.
    List(Base items) : Base(std::move(items)) {}

    typename Base::reference operator[](long long index) { return Base::operator[](Checked(index)); }
    typename Base::const_reference operator[](long long index) const { return Base::operator[](Checked(index)); }
    typename Base::reference front() { return (*this)[0]; }
    typename Base::const_reference front() const { return (*this)[0]; }
    // On an empty list this asks for index -1, which Checked refuses.
    typename Base::reference back() { return (*this)[Count() - 1]; }
    typename Base::const_reference back() const { return (*this)[Count() - 1]; }

    int Count() const { return static_cast<int>(this->size()); }
    bool HasIndex(long long index) const { return index >= 0 && index < Count(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    // -1 when the item is not in the list.
    int IndexOf(const T& item) const {
        // Compares with ==, so the item type needs that operator once this, Contains or Remove is
        // used.
        const auto found = std::find(this->begin(), this->end(), item);
        return found == this->end() ? -1 : static_cast<int>(found - this->begin());
    }

    void Add(T item) { this->push_back(std::move(item)); }
    void RemoveAt(int index) { this->erase(this->begin() + static_cast<std::ptrdiff_t>(Checked(index))); }

    // Removes the first occurrence.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }

    // Returns how many items went; the others keep their order.
    template <class Test>
    int RemoveIf(Test test) {
        return static_cast<int>(std::erase_if(static_cast<Base&>(*this), test));
    }

private:
    // The index is signed and wider than int, so a negative one is reported as it was given.
    std::size_t Checked(long long index) const {
        if (!HasIndex(index)) RaiseIndexOutOfRange(index, Count());
        return static_cast<std::size_t>(index);
    }
};

}  // namespace vantorra
