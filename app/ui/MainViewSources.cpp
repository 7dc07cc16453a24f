/*
 * Fills view sources from one connection, which serves both as the editors' connection and as the
 * change broadcaster; its system parameters become the system list, and a reader turns its state
 * into view-selection inputs.
 */
#include "app/ui/MainViewSources.h"

#include "device/state/AmpConnection.h"

MainViewSources MainViewSources::forConnection (AmpConnection& amp)
{
    MainViewSources sources;
    sources.ampConnection = &amp;
    sources.connection = &amp;
    sources.systemList = &amp.getSystemParams();
    // Captures the connection by reference, so the connection must outlive every copy of these
    // sources.
    sources.readConnection = [&amp]
    {
        ViewSelection::Inputs inputs;
        inputs.identified = amp.getModelRecord() != nullptr;
        inputs.productId = amp.getProductId();
        inputs.traits = amp.getTraits();
        inputs.cabSimFamily = amp.isCabSimFamily();
        inputs.updateMode = amp.isInUpdateMode();
        inputs.upgradeRunning = amp.isUpgradeRunning();
        return inputs;
    };
    return sources;
}
