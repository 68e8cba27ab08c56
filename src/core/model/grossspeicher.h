#pragma once
// Allocator of the large arrays of a book (the booking records and their texts): from 2 MiB
// on they take whole huge pages where the system offers them, so that filling a million
// records touches a few hundred pages instead of tens of thousands. Where huge pages are not
// offered the advice is ignored and the memory is ordinary.

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace tessavo {

template <class T>
struct GrossSpeicher {
  using value_type = T;
  static constexpr std::size_t kSeite = std::size_t(2) << 20;

  GrossSpeicher() = default;
  template <class U>
  GrossSpeicher(const GrossSpeicher<U>&) {}

  static std::size_t Gerundet(std::size_t n) { return (n * sizeof(T) + kSeite - 1) / kSeite * kSeite; }

  T* allocate(std::size_t n) {
    if (n * sizeof(T) < kSeite) return std::allocator<T>().allocate(n);
    void* p = std::aligned_alloc(kSeite, Gerundet(n));
    if (!p) throw std::bad_alloc();
    ::madvise(p, Gerundet(n), MADV_HUGEPAGE);
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) < kSeite) std::allocator<T>().deallocate(p, n);
    else std::free(p);
  }

  template <class U>
  bool operator==(const GrossSpeicher<U>&) const { return true; }
};

}  // namespace tessavo
