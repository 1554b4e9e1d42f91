#include "app/AppServices.h"

#include "services/AdsManager.h"
#include "services/ConfigurationManager.h"
#include "services/OstrelDataManager.h"

void CreateAppServices()
{
    // The reporting client first: the ads controller asks it for the user id when it starts.
    if (!OstrelDataManager::instance)
    {
        OstrelDataManager::Create();
    }
    if (!ConfigurationManager::instance)
    {
        ConfigurationManager::Create();
    }
    if (!AdsManager::instance)
    {
        AdsManager::Create();
    }
}
