/*
 * Holds the central bank's rates as single entries and as a growing list. fillWithData divides
 * each rate by the quoted unit, so the stored values are always per one unit. The list appends to
 * a deque, so pointers that getCurrency handed out stay valid as more entries arrive.
 */
#include "rates/CurrencyObjects.h"

void CurrencyObject::fillWithData(const QString &code, DateTime day, quint16 unit, double buy, double sell,
                                  double middle)
{
    m_code = code;
    m_day = day;
    m_unit = unit;
    // A unit of 0 is read as 1, so the rates are kept as given. A unit of 100 with buy 250 stores
    // 2.5.
    const double divisor = unit != 0 ? static_cast<double>(unit) : 1.0;
    m_buy = buy / divisor;
    m_sell = sell / divisor;
    m_middle = middle / divisor;
}

int CurrencyObjectList::addCurrency(CurrencyObject object)
{
    m_objectList.push_back(std::move(object));
    return static_cast<int>(m_objectList.size()) - 1;
}

const CurrencyObject *CurrencyObjectList::getCurrency(int index) const
{
    // Out of range, including any index on an empty list, gives nullptr rather than an entry.
    if (index < 0 || index >= listCount())
        return nullptr;
    return &m_objectList[static_cast<size_t>(index)];
}
