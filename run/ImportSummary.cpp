#include "run/ImportSummary.h"

#include "run/RateImport.h"

using namespace Qt::StringLiterals;

QString importSummary(const ImportResult &result)
{
    return u"Beírt sorok: %1 (ebből egy korábbi sor helyére: %2); a nap már ugyanezzel az árfolyammal szerepelt, "
           "ezért nem írt sorok: %3; árfolyam vagy dátum híján kimaradt tételek: %4."_s.arg(result.written)
               .arg(result.replaced)
               .arg(result.kept)
               .arg(result.skipped);
}
