#ifndef KAVO_PLATFORM_API_NUTZDATEN_H_
#define KAVO_PLATFORM_API_NUTZDATEN_H_

#include <cstdint>
#include <string>
#include <vector>

namespace kavo::plugin2 {

// The tax-case list of a request as the host sees it. Created by the plug-in
// and handed to the request, which owns it and deletes it through this
// destructor.
class INutzdatenblock;

class INutzdaten {
 public:
  virtual ~INutzdaten() = default;
  // Writes the list to the host log.
  virtual void dump() = 0;
  // The number of data blocks.
  virtual uint32_t size() const = 0;
  // The data block at `index`, owned by the list; throws std::out_of_range
  // for an index not below size().
  virtual INutzdatenblock* at(uint32_t index) const = 0;
};

// One data block of a tax-case list as the host sees it.
class INutzdatenblock {
 public:
  virtual ~INutzdatenblock() = default;
  virtual const std::string& getNutzdatenTicket() const = 0;
};

// Identifier of one field instance as the print engine sees it. The host
// never deletes through this interface.
class IPrintIdentifier {
 public:
  virtual const std::string& getPfad() const = 0;
  virtual const std::vector<int32_t>& getIndices() const = 0;
  virtual int32_t getUsb() const = 0;
  virtual const std::string& getKontext() const = 0;

 protected:
  ~IPrintIdentifier() = default;
};

// Iterator over the fields of one data block for the print engine; the host
// owns and deletes it. getIdentifier and getWert must not be called once
// hasNext is false.
class IPrintDatenIterator {
 public:
  virtual ~IPrintDatenIterator() = default;
  virtual bool hasNext() const = 0;
  virtual void next() = 0;
  virtual const IPrintIdentifier* getIdentifier() const = 0;
  virtual std::string getWert() const = 0;
};

}  // namespace kavo::plugin2

#endif  // KAVO_PLATFORM_API_NUTZDATEN_H_
