/*
 * Implements the key of the field maps, made of a path, a list of indices and a Usb, together with
 * the texts derived from it. Path and indices are held either by the identifier itself or shared
 * with others; comparisons and checks go through getName and getIndices and so need not know
 * which. The free functions take the interface, so they format any identifier of the rule runtime.
 * getPfadName stands apart: it looks up the path name of a field in the metadata and turns
 * failures into errors that name the field.
 */
#include "comp/kavovyt2/model/vyt_identifier.h"

#include <algorithm>
#include <boost/any.hpp>
#include <stdexcept>
#include <utility>

#include "comp/kavovyt2/model/meta_queries.h"
#include "util/number_text.h"

namespace kavo::vyt2 {

VYTIdentifier::VYTIdentifier(std::string path, std::vector<int32_t> indices)
    : VYTIdentifier(std::move(path), std::move(indices), kNoUsb) {}

VYTIdentifier::VYTIdentifier(std::string path, std::vector<int32_t> indices,
                             int32_t usb)
    : path_(std::move(path)), indices_(std::move(indices)), usb_(usb) {
  checkIndices();
}

VYTIdentifier::VYTIdentifier(SharedPath path, std::vector<int32_t> indices,
                             int32_t usb)
    : sharedPath_(std::move(path)), indices_(std::move(indices)), usb_(usb) {
  // Shared data is checked like owned data, as checkIndices reads through getIndices.
  checkIndices();
}

VYTIdentifier::VYTIdentifier(SharedPath path, SharedIndices indices,
                             int32_t usb)
    : sharedPath_(std::move(path)),
      sharedIndices_(std::move(indices)),
      usb_(usb) {
  checkIndices();
}

// Takes its own copies through the interface, so the new identifier does not depend on the
// lifetime of the other.
VYTIdentifier::VYTIdentifier(const velkarrules_46_0::IIdentifier& other)
    : path_(other.getName()),
      indices_(other.getIndices()),
      usb_(other.getUsb()) {
  checkIndices();
}

// The indices are all 1: with countSlashes "/a/f" gets (1, 1) and "af" gets none, without it each
// path gets two. An empty list is not rejected here, unlike in the other constructors.
VYTIdentifier::VYTIdentifier(std::string path, bool countSlashes)
    : path_(std::move(path)), usb_(kNoUsb) {
  const auto count =
      countSlashes ? std::count(path_.begin(), path_.end(), '/') : 2;
  indices_.assign(static_cast<std::size_t>(count), 1);
}

void VYTIdentifier::checkIndices() const {
  if (getIndices().empty()) {
    throw std::invalid_argument(
        "Es muss immer mindestens ein Index angegeben werden");
  }
}

std::unique_ptr<velkarrules_46_0::IIdentifier> VYTIdentifier::clone() const {
  // Copies as the concrete type, so the index check of the converting constructor does not run and
  // an identifier without index can be cloned.
  return std::make_unique<VYTIdentifier>(*this);
}

const std::string& VYTIdentifier::getKontext() const {
  // Static because a reference is returned, which has to outlive the call.
  static const std::string context = "DEFAULT";
  return context;
}

// Compares the same three parts as operator<, so equality agrees with the order of the maps.
bool VYTIdentifier::operator==(
    const velkarrules_46_0::IIdentifier& other) const {
  return usb_ == other.getUsb() && getName() == other.getName() &&
         getIndices() == other.getIndices();
}

bool VYTIdentifier::operator<(const velkarrules_46_0::IIdentifier& other) const {
  if (const int order = getName().compare(other.getName()); order != 0) {
    return order < 0;
  }
  // Usb ranks before the indices: instances of one path are grouped by Usb first, and (2, 1)
  // without Usb comes before (1, 3) with Usb 2.
  if (usb_ != other.getUsb()) return usb_ < other.getUsb();
  return getIndices() < other.getIndices();
}

std::string lastSegment(const velkarrules_46_0::IIdentifier& id) {
  const std::string& path = id.getName();
  const std::size_t slash = path.rfind('/');
  // A path without slash is returned whole; one that ends in a slash gives the empty text.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

std::string indexText(int32_t index) {
  // Used for the bracketed path only; compactFieldText writes -5 as it is.
  return index == -5 ? "0" : util::toString(index);
}

}  // namespace

// The last segment takes the last index, the earlier ones take theirs by position, and segments
// without an index of their own show a star. "/a/b/f" with (2, 3, 4) gives /a[2]/b[3]/f[4], with
// (1, 2) it gives /a[1]/b[*]/f[2]. Text before the first slash is left out, so a path without
// slash gives the empty text.
std::string indexedPathText(const velkarrules_46_0::IIdentifier& id) {
  const std::string& path = id.getName();
  const std::vector<int32_t>& indices = id.getIndices();
  std::string text;
  // Room for one digit and two brackets per index; longer texts merely make the string grow.
  text.reserve(path.size() + 3 * indices.size());
  std::size_t start = path.find('/');
  for (std::size_t segment = 0; start != std::string::npos; ++segment) {
    const std::size_t next = path.find('/', start + 1);
    text.append(path, start, next == std::string::npos ? next : next - start);
    text += '[';
    if (next == std::string::npos) {
      if (!indices.empty()) text += indexText(indices.back());
    } else if (segment + 1 < indices.size()) {
      // The condition compares segment + 1 because the last index is reserved for the last
      // segment.
      text += indexText(indices[segment]);
    } else {
      text += '*';
    }
    text += ']';
    start = next;
  }
  return text;
}

// Only the first and last index appear: "/a/f" with (1, 2, 3) gives f/1.3, and a single index 4
// gives f/4.4.
std::string compactFieldText(const velkarrules_46_0::IIdentifier& id) {
  const std::vector<int32_t>& indices = id.getIndices();
  std::string text = lastSegment(id);
  text += '/';
  if (!indices.empty()) {
    text += util::toString(indices.front());
    text += '.';
    text += util::toString(indices.back());
  }
  if (id.getUsb() != kNoUsb) {
    text += '@';
    text += id.getUsb() == kUsbMinusTwo ? "-2" : util::toString(id.getUsb());
  }
  return text;
}

std::string getPfadName(const std::string& name,
                        const velkarrules_46_0::IMetaDatenartVZApp& meta) {
  const std::string quoted = "\"" + name + "\"";
  try {
    const velkarrules_46_0::IMetaEntity* field = findMetaFeld(meta, name);
    if (field == nullptr) {
      // Thrown inside the try block, so the second handler catches it and wraps it in the more
      // general message.
      throw std::runtime_error("Meta-Informationen zum Feld " + quoted +
                               " koennen nicht geladen werden");
    }
    // The cast succeeds only when the value holds exactly a std::string; the result is returned as
    // a copy.
    return boost::any_cast<const std::string&>(field->getWert("PfadName"));
  } catch (const boost::bad_any_cast& e) {
    // boost::bad_any_cast does not derive from std::runtime_error, so it needs this handler of its
    // own. What is thrown here is not caught by the handler below.
    throw std::runtime_error("Meta-Informationen zum Feld " + quoted +
                             " liegen nicht im richtigen Format vor: " +
                             e.what());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(
        "Es liegen keine entsprechenden Meta-Informationen zum Feld " + quoted +
        " vor: " + e.what());
  }
}

}  // namespace kavo::vyt2
