#ifndef KAVO_RULES_FIELDTYPES_FELD_WERTE_ITERATOR_WRAPPER_H_
#define KAVO_RULES_FIELDTYPES_FELD_WERTE_ITERATOR_WRAPPER_H_

namespace velkarrules_46_0 {

class IDatenIterator;
class IIdentifier;
class ILogger;

// Wraps the iterator over the field values of the input data and writes
// trace lines about its use. Owns neither the logger nor the iterator, which
// must outlive the wrapper; both may be null (a null iterator is never
// valid).
class FeldWerteIteratorWrapper {
 public:
  FeldWerteIteratorWrapper(ILogger* logger, IDatenIterator* iterator);
  virtual ~FeldWerteIteratorWrapper() = default;

  bool istGueltig() const;
  void weiterschalten();
  // The identifier of the current field instance. An iterator that is not
  // valid raises std::runtime_error (logged as an error first).
  const IIdentifier* getAktuellesElement() const;

 private:
  bool traceAn() const;

  ILogger* logger_;
  IDatenIterator* iterator_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_FELD_WERTE_ITERATOR_WRAPPER_H_
