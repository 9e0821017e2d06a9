/*
 * Builds conditions as trees and evaluates them later against an Auswertung. The factory functions
 * wrap a controller call in a function object that keeps its own arguments, und and oder join
 * conditions into nodes, and Zahl, Text and Datum functions supply values for comparisons.
 * Building asks the controller nothing; the calls happen when kannGelten or werte walks the tree
 * with a controller and a state. The same tree can thus be evaluated repeatedly with different
 * states.
 */
#include "rules/generated/34a_2018/bedingung.h"

#include <stdexcept>
#include <utility>

namespace kavo_34a_2018 {

using velkarrules_46_0::FALSCH;
using velkarrules_46_0::References;
using velkarrules_46_0::SemanticIndexElement;
using velkarrules_46_0::ValidType;
using velkarrules_46_0::VYTDate;
using velkarrules_46_0::VYTRationalNumber;
using velkarrules_46_0::VYTString;

// An OPERAND node uses only operand, while AND and OR nodes use only parts. Nodes are held as
// shared pointers to const, so a finished tree cannot change and may share subtrees.
struct Bedingung::Node {
  enum class Art { OPERAND, AND, OR };
  Art art;
  Operand operand;
  std::vector<Bedingung> parts;
};

Bedingung::Bedingung(Operand operand)
    : node_(std::make_shared<const Node>(
          Node{Node::Art::OPERAND, std::move(operand), {}})) {}

Bedingung::Bedingung(std::shared_ptr<const Node> node)
    : node_(std::move(node)) {}

namespace {

// werte reads the first part unconditionally, and an empty AND would hold in kannGelten, so an
// empty list is refused while the tree is being built.
void atLeastOnePart(std::initializer_list<Bedingung> parts) {
  if (parts.size() == 0) {
    throw std::invalid_argument(
        "Fehlerhafte Codeerzeugung: Verknuepfung ohne Teilbedingung");
  }
}

}  // namespace

Bedingung und(std::initializer_list<Bedingung> parts) {
  atLeastOnePart(parts);
  return Bedingung(std::make_shared<const Bedingung::Node>(
      Bedingung::Node{Bedingung::Node::Art::AND, {}, parts}));
}

Bedingung oder(std::initializer_list<Bedingung> parts) {
  atLeastOnePart(parts);
  return Bedingung(std::make_shared<const Bedingung::Node>(
      Bedingung::Node{Bedingung::Node::Art::OR, {}, parts}));
}

// Treats an operand as possible unless it yields FALSCH, so a value other than true or false also
// counts. The walk stops at the first part that decides the result, and later operands are not
// called.
bool Bedingung::kannGelten(const Auswertung& a) const {
  switch (node_->art) {
    case Node::Art::OPERAND:
      return node_->operand(a) != FALSCH;
    case Node::Art::AND:
      for (const Bedingung& part : node_->parts) {
        if (!part.kannGelten(a)) return false;
      }
      return true;
    case Node::Art::OR:
      for (const Bedingung& part : node_->parts) {
        if (part.kannGelten(a)) return true;
      }
      return false;
  }
  // Reached only if art holds none of the three enumerators.
  return false;
}

ValidType Bedingung::werte(const Auswertung& a) const {
  if (node_->art == Node::Art::OPERAND) return node_->operand(a);
  const bool isAnd = node_->art == Node::Art::AND;
  // The first part is the starting value, so no neutral element is needed for either operator.
  ValidType ergebnis = node_->parts.front().werte(a);
  for (std::size_t i = 1; i < node_->parts.size(); ++i) {
    // Each part is evaluated before it is combined, so unlike in kannGelten the operands behind a
    // deciding one still run.
    const ValidType part = node_->parts[i].werte(a);
    ergebnis = isAnd ? (ergebnis && part) : (ergebnis || part);
  }
  return ergebnis;
}

Bedingung alleGesetzt(References references) {
  // The references move into the lambda, which must own them because it outlives this call.
  return Bedingung([r = std::move(references)](const Auswertung& a) {
    return a.controller->alleGesetzt(a.state, r);
  });
}

Bedingung alleLeer(References references) {
  return Bedingung([r = std::move(references)](const Auswertung& a) {
    return a.controller->alleLeer(a.state, r);
  });
}

Bedingung einesGesetzt(References references) {
  return Bedingung([r = std::move(references)](const Auswertung& a) {
    return a.controller->einesGesetzt(a.state, r);
  });
}

Bedingung alleOderKeineGesetzt(References references) {
  return Bedingung([r = std::move(references)](const Auswertung& a) {
    return a.controller->alleOderKeineGesetzt(a.state, r);
  });
}

// Index and usb are fixed when the condition is built; containerVorhandenImUsb takes the usb from
// the state instead.
Bedingung containerVorhanden(std::string abschnitt, int32_t index,
                             int32_t usb) {
  return Bedingung(
      [abschnitt = std::move(abschnitt), index, usb](const Auswertung& a) {
        return a.controller->containerVorhanden(abschnitt, index, usb);
      });
}

Bedingung containerVorhandenImUsb(std::string abschnitt, int32_t index) {
  return Bedingung(
      [abschnitt = std::move(abschnitt), index](const Auswertung& a) {
        // Read at evaluation, so one condition follows the first index of whichever state is
        // passed.
        return a.controller->containerVorhanden(abschnitt, index,
                                                a.state.getIndex(0));
      });
}

Bedingung containerFehlt(std::string abschnitt, int32_t index, int32_t usb) {
  return Bedingung(
      [abschnitt = std::move(abschnitt), index, usb](const Auswertung& a) {
        return a.controller->containerFehlt(abschnitt, index, usb);
      });
}

Bedingung applikationsbedingung(std::string name, std::string feld) {
  return Bedingung(
      [name = std::move(name), feld = std::move(feld)](const Auswertung& a) {
        // The identifier depends on the indices of the state, so it is formed anew on each
        // evaluation and cannot be prepared at build time.
        return a.controller->pruefeApplikationsbedingung(
            name, velkarrules_46_0::toRtInternalIdentifier(feld, a.state));
      });
}

// Both sides are functions and are computed again on each evaluation, so they may be nested
// expressions such as plus(jahr(d), number("1")).
Bedingung vergleiche(int32_t operatorCode, Zahl links, Zahl rechts) {
  return Bedingung([operatorCode, links = std::move(links),
                    rechts = std::move(rechts)](const Auswertung& a) {
    return a.controller->vergleiche(operatorCode, links(a), rechts(a));
  });
}

// Only the left side is computed; the right one is a fixed text stored in the condition.
Bedingung vergleiche(int32_t operatorCode, Text links, std::string rechts) {
  return Bedingung([operatorCode, links = std::move(links),
                    rechts = std::move(rechts)](const Auswertung& a) {
    return a.controller->vergleiche(operatorCode, links(a), rechts);
  });
}

// The text is converted once, at build time; evaluations only copy the finished number.
Zahl number(const char* dezimal) { return konstante(VYTRationalNumber(dezimal)); }

Zahl konstante(VYTRationalNumber wert) {
  return [wert = std::move(wert)](const Auswertung&) { return wert; };
}

Zahl zahlWert(SemanticIndexElement element) {
  return [e = std::move(element)](const Auswertung& a) {
    return a.controller->getZahlWert(a.state, e);
  };
}

Zahl summe(References references) {
  return [r = std::move(references)](const Auswertung& a) {
    return a.controller->summe(a.state, r);
  };
}

// As in applikationsbedingung, the field name is resolved against the state at evaluation; von and
// bis reach the controller unchanged.
Zahl teilStringAlsZahl(std::string feld, int32_t von, int32_t bis) {
  return [feld = std::move(feld), von, bis](const Auswertung& a) {
    return a.controller->getTeilStringAlsZahl(
        velkarrules_46_0::toRtInternalIdentifier(feld, a.state), von, bis);
  };
}

// Evaluates the inner date function first and hands its result to the controller; monat and tag
// work the same way.
Zahl jahr(Datum datum) {
  return [d = std::move(datum)](const Auswertung& a) {
    return a.controller->getJahr(d(a));
  };
}

Zahl monat(Datum datum) {
  return [d = std::move(datum)](const Auswertung& a) {
    return a.controller->getMonat(d(a));
  };
}

Zahl tag(Datum datum) {
  return [d = std::move(datum)](const Auswertung& a) {
    return a.controller->getTag(d(a));
  };
}

// Takes ownership of both operands, so sums can be nested to any depth.
Zahl plus(Zahl links, Zahl rechts) {
  return [links = std::move(links), rechts = std::move(rechts)](
             const Auswertung& a) { return links(a) + rechts(a); };
}

Text stringWert(SemanticIndexElement element) {
  return [e = std::move(element)](const Auswertung& a) {
    return a.controller->getStringWert(a.state, e);
  };
}

Datum datumWert(SemanticIndexElement element) {
  return [e = std::move(element)](const Auswertung& a) {
    return a.controller->getDatumWert(a.state, e);
  };
}

// Captures nothing and ignores the state; the date comes from the controller alone.
Datum vzDatum() {
  return [](const Auswertung& a) { return a.controller->getVZDatum(); };
}

}  // namespace kavo_34a_2018
