#pragma once
// The ordered, owning collections of a book. New entries go to the end, the loader appends
// in file order and saving keeps the order. The key of an entry is its record's id as
// decimal text; it is derived from the record rather than stored. A lookup by id returns the
// first match in list order.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/records.h"

namespace tessavo {

inline std::int32_t IdVon(const TKontoObject& o) { return o.daten.id; }
inline std::int32_t IdVon(const TTBSObject& o) { return o.daten.id; }
inline std::int32_t IdVon(const TKStelleObject& o) { return o.daten.id; }
inline std::int32_t IdVon(const TMWSTObject& o) { return o.daten.id; }
inline std::int32_t IdVon(const TDruckObject& o) { return o.daten.berichtNr; }
inline std::int32_t IdVon(const TNutzerObject& o) { return o.daten.ansichtNr; }

template <class Obj>
class Sammlung {
  using Liste = std::vector<std::unique_ptr<Obj>>;

  template <class Basis, class Wert>
  struct Iter {
    using iterator_category = std::forward_iterator_tag;
    using value_type = Obj;
    using difference_type = std::ptrdiff_t;
    using pointer = Wert*;
    using reference = Wert&;
    Basis it;
    Wert& operator*() const { return **it; }
    Wert* operator->() const { return it->get(); }
    Iter& operator++() {
      ++it;
      return *this;
    }
    Iter operator++(int) { return {it++}; }
    bool operator==(const Iter& o) const { return it == o.it; }
    bool operator!=(const Iter& o) const { return it != o.it; }
  };

 public:
  using iterator = Iter<typename Liste::iterator, Obj>;
  using const_iterator = Iter<typename Liste::const_iterator, const Obj>;

  int Count() const { return int(eintraege_.size()); }
  bool Empty() const { return eintraege_.empty(); }
  Obj& operator[](int i) { return *eintraege_[std::size_t(i)]; }
  const Obj& operator[](int i) const { return *eintraege_[std::size_t(i)]; }
  std::string Key(int i) const { return std::to_string(IdVon((*this)[i])); }

  Obj& Append(std::unique_ptr<Obj> obj) { return *eintraege_.emplace_back(std::move(obj)); }
  Obj& Insert(int pos, std::unique_ptr<Obj> obj) {
    return **eintraege_.insert(eintraege_.begin() + pos, std::move(obj));
  }
  void Delete(int pos) { eintraege_.erase(eintraege_.begin() + pos); }
  // Swaps two entries; references to them stay valid.
  void Tauschen(int a, int b) { std::swap(eintraege_[std::size_t(a)], eintraege_[std::size_t(b)]); }
  void Clear() { eintraege_.clear(); }
  void Reserve(std::size_t n) { eintraege_.reserve(n); }

  // Position of the first entry with this id, -1 when there is none.
  int IndexOf(std::int32_t id) const {
    for (std::size_t i = 0; i < eintraege_.size(); ++i)
      if (IdVon(*eintraege_[i]) == id) return int(i);
    return -1;
  }
  Obj* Find(std::int32_t id) {
    int i = IndexOf(id);
    return i < 0 ? nullptr : eintraege_[std::size_t(i)].get();
  }
  const Obj* Find(std::int32_t id) const {
    int i = IndexOf(id);
    return i < 0 ? nullptr : eintraege_[std::size_t(i)].get();
  }

  iterator begin() { return {eintraege_.begin()}; }
  iterator end() { return {eintraege_.end()}; }
  const_iterator begin() const { return {eintraege_.begin()}; }
  const_iterator end() const { return {eintraege_.end()}; }

 private:
  Liste eintraege_;
};

using Konten = Sammlung<TKontoObject>;
using Textbausteine = Sammlung<TTBSObject>;
using KStellen = Sammlung<TKStelleObject>;
using MwstSaetze = Sammlung<TMWSTObject>;
using DruckEinstellungen = Sammlung<TDruckObject>;
using NutzerEinstellungen = Sammlung<TNutzerObject>;

}  // namespace tessavo
