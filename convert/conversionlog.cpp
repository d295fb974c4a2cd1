#include "conversionlog.h"

#include <QPlainTextEdit>

int ConversionLog::boxLines() const
{
    return m_box->document()->isEmpty() ? 0 : m_box->document()->blockCount();
}

void ConversionLog::write(const QString &line)
{
    // The box may have been edited since the last flush: count from what it holds.
    if (m_pending.isEmpty() && !m_emptyFirst)
        m_lines = boxLines();
    if (m_lines > MaxLines) {
        m_emptyFirst = true;
        m_pending.clear();
        m_lines = 0;
    }
    m_pending.append(line);
    ++m_lines;
}

void ConversionLog::flush()
{
    if (m_emptyFirst)
        m_box->setPlainText(m_pending.join(QLatin1Char('\n')));
    else if (!m_pending.isEmpty())
        m_box->appendPlainText(m_pending.join(QLatin1Char('\n')));
    if (m_emptyFirst || !m_pending.isEmpty())
        m_box->moveCursor(QTextCursor::End);  // the latest line in view
    m_emptyFirst = false;
    m_pending.clear();
}
