#pragma once

#include <string>

namespace lumora {

// Payment and platform login, started in the host activity from the scripts. Each operation is
// one host call with text arguments; failures end in the file log.
class AndroidPaySDK {
public:
    // Any one-argument host method by name.
    static void AndroidSDK(const std::string& methodName, const std::string& args);
    static void InitGooglePay();
    static void GooglePay(const std::string& goodsId);
    static void GooglePayEnd(const std::string& goodsId);
    static void QueryPurchases();
    static void handlePurchaseToOrderId(const std::string& purchaseStr);
    static void SharePhotoToFaceBook(const std::string& path);
    static void InitGoogleSignIn(const std::string& clientID);
    static void GoogleSignOut();
    static void GoogleSignIn();
};

}  // namespace lumora
