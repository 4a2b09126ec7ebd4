#pragma once

#include <memory>

#include "fitting/gaussian_mixture_model.h"
#include "fitting/nodes/expression.h"

namespace kelsa::fitting {

/// The residual of a pose under a mixture prior, 1 x (d + 1): its squared length is the cost of the pose
/// under the component that fits best. The pose has the prior's d numbers in any shape; a body's is 23 x 3.
class MixGauss : public Operator {
 public:
  MixGauss(std::shared_ptr<GaussianMixtureModel> gmm, Node pose)
      : Operator({std::move(pose)}), gmm_(std::move(gmm)) {
    if (!gmm_) throw Error("MixGauss: the prior is null");
  }

  void Caculate(const Values& values, Tensor& result) override {
    result = gmm_->MinAPriori(asRow(values.at(0))).residual;
  }

 private:
  const Jacobian& differentiate(int index) override {
    const Tensor& jacobian = gmm_->dx(asRow(operand(index)));
    kept().becomeMatrix(jacobian.shape()) = jacobian;
    return kept();
  }

  const Tensor& asRow(const Tensor& pose) {
    row_ = pose;
    row_.setShape({1, pose.count()});
    return row_;
  }

  std::shared_ptr<GaussianMixtureModel> gmm_;
  Tensor row_;  ///< The pose, kept for its storage.
};

}  // namespace kelsa::fitting
