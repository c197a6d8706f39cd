// Reply branches of the potential screens: conversion ("hj", then 285), reset ("hf", then
// 298 and the reset toast) and activation ("hy", then 286). Each taken reply is followed by
// the squad power recomputed; a refusal runs no reader, posts nothing and lets its kept
// card go; a cut reply is logged and posts nothing.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

ReturnPotentialData* model() { return ReturnPotentialData::shared(); }

KTReplyBranch branch(const char* code, bool (ReturnPotentialData::*reader)(TMInputStream*), int message,
                     int toast = 0) {
    return [code, reader, message, toast](const KTReply& r) {
        if (r.status == 0) {
            if ((model()->*reader)(r.stream)) {
                TMMessageManager::shared()->postMessage(message);
                ReturnBaseData::instance()->calculateAttackAndDefense();
                if (toast != 0) ReturnCommandData::toastTip(toast);
            } else {
                engine::log("reply \"%s\" too short: dropped", code);
            }
        } else {
            model()->dropOldestKept(code);
        }
        ReturnCommandData::closeWait(code);
    };
}

}  // namespace

void installPotentialRoutes() {
    ReturnCommandData::registerBranch(
        "hj", branch("hj", &ReturnPotentialData::potentialActivationSuss, kt::msg::kPotentialConverted));
    ReturnCommandData::registerBranch(
        "hf", branch("hf", &ReturnPotentialData::potentialResetSuss, kt::msg::kPotentialConversionReset,
                     ReturnPotentialData::kTipResetDone));
    ReturnCommandData::registerBranch(
        "hy", branch("hy", &ReturnPotentialData::competenceTransferSuss, kt::msg::kPotentialActivated));
}

}  // namespace kt::routes
