/*
 * Evaluates expression graphs on demand and differentiates them by the chain rule. Reading an
 * inner node first asks whether anything below it has changed; if so, it reads its operands,
 * recomputes and records their revisions, else it returns the stored value. Differentiation brings
 * the value up to date, then descends through the one operand that holds the variable and
 * multiplies the local Jacobians on the way back. Both recursions rely on the graph having no
 * cycles, which is checked whenever operands are replaced.
 */
#include "fitting/nodes/expression.h"

#include <algorithm>

#include <fmt/core.h>

namespace kelsa::fitting {

void AutoTensor::V(Tensor value) {
  resultcache_ = std::move(value);
  changed_ = true;
  ++revision_;
}

void AutoTensor::VFromTensor(const Tensor& value) {
  resultcache_ = value;
  changed_ = true;
  ++revision_;
}

Tensor& AutoTensor::R() {
  changed_ = false;
  return resultcache_;
}

const Jacobian& AutoTensor::D2(const Node& /*variable*/) {
  return Jacobian::one();
}

bool AutoTensor::HaveParam(bool /*recursive*/, const Nodes& variables) const {
  return variables.size() == 1 && variables.front().get() == this;
}

void Operator::V(Nodes operands) {
  // The number of operands is fixed at construction, because node kinds address them by position.
  if (operands.size() != paramcache_.size()) {
    throw Error(fmt::format("the node takes {} operands, got {}", paramcache_.size(), operands.size()));
  }
  setOperands(std::move(operands));
}

Tensor& Operator::R() {
  if (IsChanged()) {
    Caculate(operandValues(), resultcache_);
    changed_ = true;
    ++revision_;
    // Only now: after a failed evaluation the node must still count as out of date.
    for (std::size_t i = 0; i < paramcache_.size(); ++i) revisions_read_[i] = paramcache_[i]->revision_;
  }
  return AutoTensor::R();
}

const Jacobian& Operator::D2(const Node& variable) {
  // `differentiate` may assume that `Caculate` has accepted the current operand values; this
  // evaluation ensures it.
  R();
  int holders = 0;
  int position = 0;
  for (int i = 0; i < std::ssize(paramcache_); ++i) {
    if (paramcache_[i]->contains(*variable)) {
      ++holders;
      position = i + 1;
    }
  }
  // A count of 0 means the variable is not below this node, which includes asking a node about
  // itself; 2, as in x * x, means that several paths would have to be summed.
  if (holders != 1) {
    throw Error(fmt::format("D2: the variable must be below exactly one operand, not {}", holders));
  }
  // The descent below cannot overwrite this Jacobian in the node's own storage, since no node lies
  // below itself.
  const Jacobian& own = differentiate(position);
  return chain_.of(own, paramcache_[position - 1]->D2(variable));
}

bool Operator::HaveParam(bool recursive, const Nodes& variables) const {
  const auto is_operand = [&](const Node& variable) { return std::ranges::count(paramcache_, variable) > 0; };
  // An empty list passes here. Otherwise one node must hold all the variables: in (a + b) * c the
  // recursive search finds {a, b} in the sum, but not {a, c}.
  if (std::ranges::all_of(variables, is_operand)) return true;
  return recursive && !FindDParam(variables).empty();
}

bool Operator::IsChanged() const {
  if (changed_) return true;
  for (std::size_t i = 0; i < paramcache_.size(); ++i) {
    // The revision reveals a new value that another parent has already read. The recursive call
    // reveals a change deeper down, which has not yet raised this operand's revision.
    if (paramcache_[i]->revision_ != revisions_read_[i] || paramcache_[i]->IsChanged()) return true;
  }
  return false;
}

const Jacobian& Operator::Derivative(int index) {
  requireOperand(index);
  R();
  return differentiate(index);
}

bool Operator::HasParamForD(int index, const Values& values) {
  const Tensor& current = operand(index);
  return std::ranges::any_of(values, [&](const Tensor& value) { return value == current; });
}

Nodes Operator::FindDParam(const Nodes& variables) const {
  Nodes holders;
  for (const Node& candidate : paramcache_) {
    if (candidate->HaveParam(true, variables)) holders.push_back(candidate);
  }
  return holders;
}

Values Operator::ValueOnlyList(const Nodes& nodes) {
  Values values;
  values.reserve(nodes.size());
  for (const Node& each : nodes) values.emplace_back(each->R());
  return values;
}

// The references point into the operands' own caches, so they show whatever those hold later and
// must not outlive them.
const Values& Operator::operandValues() {
  values_.clear();
  for (const Node& each : paramcache_) values_.emplace_back(each->R());
  return values_;
}

bool Operator::contains(const AutoTensor& variable) const {
  return std::ranges::any_of(
      paramcache_, [&](const Node& each) { return each.get() == &variable || each->contains(variable); });
}

const Tensor& Operator::operand(int index) {
  requireOperand(index);
  return paramcache_[index - 1]->R();
}

void Operator::setOperands(Nodes operands) {
  if (operands.empty()) throw Error("a node needs at least one operand");
  for (const Node& each : operands) {
    if (!each) throw Error("an operand is null");
    // A node under construction cannot be below anything yet.
    if (!paramcache_.empty() && isAtOrBelow(*each)) throw Error("a node cannot depend on itself");
  }
  // Assigned only after every operand has passed, so a refused list leaves the node as it was.
  paramcache_ = std::move(operands);
  revisions_read_.assign(paramcache_.size(), 0);
  // The zeros above can equal the revision of an operand never set since it was made, so this flag
  // is what forces the first evaluation.
  changed_ = true;
}

void Operator::requireOperand(int index) const {
  if (index < 1 || index > std::ssize(paramcache_)) {
    throw Error(fmt::format("the node has no operand {}, only {}", index, paramcache_.size()));
  }
}

// A leaf fails the cast and ends the descent.
bool Operator::isAtOrBelow(const AutoTensor& node) const {
  if (&node == this) return true;
  const auto* inner = dynamic_cast<const Operator*>(&node);
  return inner &&
         std::ranges::any_of(inner->paramcache_, [&](const Node& each) { return isAtOrBelow(*each); });
}

Node leaf(Tensor value) {
  return std::make_shared<AutoTensor>(std::move(value));
}

}  // namespace kelsa::fitting
