#include "services/AppServices.h"

#include "services/AdsManager.h"
#include "services/ConfigurationManager.h"
#include "services/OstrelDataManager.h"

void AppServices::Create()
{
    // The ads controller reads the interval and the player's identity from the other two as it starts.
    if (!ConfigurationManager::instance)
    {
        ConfigurationManager::Create();
    }
    if (!OstrelDataManager::instance)
    {
        OstrelDataManager::Create();
    }
    if (!AdsManager::instance)
    {
        AdsManager::Create();
    }
}
